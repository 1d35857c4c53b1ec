// Sheets of electronics, computers and software.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"
#include "WeaponRows.h"
#include "engine/Component.h"

namespace corvanta {

namespace {

using namespace rows;

// ---- rows several sheets share ---------------------------------------------

SheetRow DirectionRow() {
    // Fits components mounted on one side. Sheets that need it only for some kinds add a condition
    // to the returned row.
    return list("Direction", "Direction", {"front", "back", "right", "left", "top", "underside"});
}
// The caption gives no unit. Kinds 5011 to 5013 and the communication sheet have rows of their own
// for the same member, with the unit written out.
SheetRow RangeRow() {
    return real("Range", "Range");
}
SheetRow ScanRatingRow() {
    return asRead("Scan Rating", "ScanRating");
}
SheetRow ComplexityRow() {
    return asRead("Complexity", "complexity");
}

RowCondition memberAbove(const char* name, double limit) {
    // The condition keeps the pointer, not a copy of the text, so the name must outlive the sheet;
    // the callers pass string literals. The comparison is strict, so a member equal to the limit
    // hides the row.
    return [name, limit](const SheetCall& call) {
        return call.component.get(name).toDouble() > limit;
    };
}
RowCondition memberSet(const char* name, bool set) {
    // Compares the member with the wanted state, so two rows with true and false for the same name
    // exclude each other and one of them is shown. The name is kept as a pointer here as well.
    return [name, set](const SheetCall& call) { return call.component.get(name).toBool() == set; };
}

// Settings header, tech level and quantity; the sheet's own rows; ruggedized
// and DR; the Statistics header, the sheet's own figures around power; the
// standard tail. Most electronics sheets have this shape.
Sheet equipmentSheet(const Sheet& own, const Sheet& beforePower = {},
                     const Sheet& afterPower = {}) {
    // Empty sheets add no rows, so with only the first argument, power consumption follows the
    // Statistics header directly. A caller that wants figures after power has to pass an empty
    // sheet for the place before it.
    return {
        Settings(),   TechLevel(), Quantity(),         own,        Ruggedized(),   DR(),
        Statistics(), beforePower, PowerConsumption(), afterPower, StandardTail(),
    };
}

Sheet sensorSheet(const Sheet& own, bool scanRating) {
    // The scan rating takes the place before power consumption. Without it an empty sheet is
    // passed, which gives the same result as leaving the argument out.
    return equipmentSheet(own, scanRating ? Sheet{ScanRatingRow()} : Sheet{});
}

// ---- communication, sensors, displays, navigation --------------------------

Sheet communicationSheet() {
    // The first braces hold the settings and the second the figures before power. The two range
    // rows read the same member and differ in unit: parsecs when the FTL setting above is on,
    // miles when it is off.
    return equipmentSheet(
        {
            list("Desired Range", "DesiredRange",
                 {"short", "medium", "long", "very long", "extreme"}),
            list("Sensitivity", "Sensitivity", {"normal", "sensitive", "very sensitive"}),
            yesNo("FTL", "FTL"),
            yesNo("Receive Only", "ReceiveOnly"),
            yesNo("Scrambler", "Scrambler"),
        },
        {
            measure("Actual Range", "Range", " miles").onlyIf(memberSet("FTL", false)),
            measure("Actual Range", "Range", " parsecs").onlyIf(memberSet("FTL", true)),
        });
}

void sensorSheets(SheetFamily& f) {
    f.add({5011, 5012, 5013}, sensorSheet({DirectionRow(), real("Range (miles)", "Range")}, false));
    // Only some rows apply to each kind: 5014, 5016 and 5036 add the magnification, 5017 adds the
    // periscope length, and 5015 is left with the direction alone.
    f.add({5014, 5015, 5016, 5017, 5036},
          sensorSheet(
              {
                  DirectionRow(),
                  real("Magnification", "Magnification").onlyIf(forKinds({5014, 5016, 5036})),
                  real("Periscope Length", "Length").onlyIf(forKinds({5017})),
              },
              false));
    // The group below shares one sheet, but 5050 and 5051 show only direction and range of its
    // settings. The targeting, search optimization and FTL rows are kept for the other five kinds.
    const RowCondition searchRadar = exceptKinds({5050, 5051});
    f.add({5018, 5019, 5050, 5051, 5109, 5110, 5111},
          sensorSheet(
              {
                  DirectionRow(),
                  RangeRow(),
                  yesNo("No Targeting", "NoTargeting").onlyIf(searchRadar),
                  list("Search Optimization", "SearchOption",
                       {"none", "surface search", "air search"})
                      .onlyIf(searchRadar),
                  yesNo("FTL Option", "FTL").onlyIf(searchRadar),
              },
              true));
    // Kinds 5020 and 5021 share the next sheet. Direction, active or passive, depth finding and
    // targeting rows belong to 5020, and the towed array row to 5021.
    const RowCondition sonar = forKinds({5020});
    f.add({5020, 5021}, sensorSheet(
                            {
                                DirectionRow().onlyIf(sonar),
                                RangeRow(),
                                yesNo("Active / Passive?", "ActivePassive").onlyIf(sonar),
                                yesNo("Depth Finding?", "DepthFinding").onlyIf(sonar),
                                yesNo("Dipping Sonar?", "DippingSonar"),
                                yesNo("No Targeting?", "NoTargeting").onlyIf(sonar),
                                yesNo("Towed Array?", "TowedArray").onlyIf(forKinds({5021})),
                            },
                            true));
    f.add({5022, 5023, 5024, 5025}, sensorSheet({DirectionRow(), RangeRow()}, true));
    f.add({5026, 5027, 5028, 5029, 5030, 5031, 5032}, sensorSheet({RangeRow()}, true));
    // No direction or range here: the sensitivity level is the only setting between quantity and
    // the closing rows, and the scan rating is left out.
    f.add({5033, 5106}, sensorSheet({whole("Sensitivity Level", "Level")}, false));
    f.add({5034, 5037, 5038, 5039}, sensorSheet({DirectionRow()}, false));
}

void displayAndNavigationSheets(SheetFamily& f) {
    // An empty sheet as the own rows gives the common shape with nothing added. Kind 5084 is
    // registered in the same way.
    f.add({5040, 5041}, equipmentSheet({}));
    f.add({5042, 5043, 5044, 5045}, equipmentSheet({
                                        yesNo("Low light?", "Lowlight"),
                                        yesNo("Infrared?", "Infrared"),
                                    }));
    // Kind 5048 alone has the precision setting; for the other seven kinds the sheet is the common
    // shape.
    f.add({5048, 5052, 5053, 5054, 5055, 5056, 5057, 5058},
          equipmentSheet({yesNo("Precision?", "Precision").onlyIf(forKinds({5048}))}));
}

// ---- targeting and countermeasures -----------------------------------------

void targetingAndEcmSheets(SheetFamily& f) {
    // The range is a setting only for 5063 and 5064, so the remaining kinds show no row of their
    // own.
    f.add({5059, 5060, 5061, 5062, 5063, 5064, 5065, 5102, 5103},
          equipmentSheet({RangeRow().onlyIf(forKinds({5063, 5064}))}));
    // The two conditions do not overlap: 5066, 5068 and 5069 show the advanced version, 5072 to
    // 5074 show a jammer rating from 2 to 20, and a kind such as 5075 shows neither.
    f.add({5066, 5068, 5069, 5072, 5073, 5074, 5075, 5076, 5077, 5078, 5119, 5120, 5121, 5122, 5123,
           5124},
          equipmentSheet({
              yesNo("Advanced Version?", "advanced").onlyIf(forKinds({5066, 5068, 5069})),
              list("Jammer Rating", "JammerRating", numbers(2, 20))
                  .onlyIf(forKinds({5072, 5073, 5074})),
          }));
}

// ---- computers and software ------------------------------------------------

void computerSheets(SheetFamily& f) {
    // The empty second argument keeps the place before power free, so that complexity, IQ and DX
    // follow the power consumption. IQ and DX are hidden while their value is 0 or less, so a
    // computer without them shows complexity alone.
    f.add({5079, 5080, 5081, 5082, 5083},
          equipmentSheet(
              {
                  list("Intelligence", "Intelligence", {"normal", "dumb", "genius"}),
                  list("Configuration", "Configuration", {"normal", "neural-net", "sentient"}),
                  yesNo("Compact?", "Compact"),
                  yesNo("Hardened?", "Hardened"),
                  yesNo("High Capacity?", "HighCapacity"),
                  yesNo("Dedicated?", "Dedicated"),
                  yesNo("Robot Brain?", "RobotBrain"),
              },
              {},
              {
                  ComplexityRow(),
                  asRead("IQ", "IQ").onlyIf(memberAbove("IQ", 0)),
                  asRead("DX", "DX").onlyIf(memberAbove("DX", 0)),
              }));
    f.add({5084}, equipmentSheet({}));

    // The software sheets from here to the end of this function are written out in full, since
    // equipmentSheet would add quantity, ruggedized, DR and power rows. They end with the cost and
    // have no weight or volume.
    f.add({5086}, {
                      Settings(),
                      TechLevel(),
                      real("Size (gigs)", "Gigabytes"),
                      Statistics(),
                      ComplexityRow(),
                      Cost(),
                  });
    // The bonus is a setting kept in BonusSkillPoints, while the total under Statistics is read
    // from a different member, SkillPoints.
    f.add({5085, 5090, 5092, 5093, 5095, 5107}, {
                                                    Settings(),
                                                    TechLevel(),
                                                    whole("Bonus Skill", "BonusSkillPoints"),
                                                    Statistics(),
                                                    asRead("Total Skill Points", "SkillPoints"),
                                                    ComplexityRow(),
                                                    Cost(),
                                                });
    // The same shape without a setting of its own: the tech level is the only row between the two
    // headers.
    f.add({5087, 5088, 5089, 5091, 5094, 5096, 5104, 5105, 5108}, {
                                                                      Settings(),
                                                                      TechLevel(),
                                                                      Statistics(),
                                                                      ComplexityRow(),
                                                                      Cost(),
                                                                  });
}

// ---- the rest ----------------------------------------------------------------

void otherSheets(SheetFamily& f) {
    // The usual quantity row is replaced by a count captioned as the number of users. The closing
    // rows are listed one by one, not taken from StandardTail, because kind 5100 must drop volume,
    // surface area and hit points but keep cost and weight.
    f.add({5097, 5098, 5099, 5100, 5101}, {
                                              Settings(),
                                              TechLevel(),
                                              Count("# of Users"),
                                              DR(),
                                              Statistics(),
                                              PowerConsumption(),
                                              Cost(),
                                              Weight(),
                                              Volume().onlyIf(exceptKinds({5100})),
                                              SurfaceArea().onlyIf(exceptKinds({5100})),
                                              HitPoints().onlyIf(exceptKinds({5100})),
                                          });
    // Tech levels start from 6 here, where the other electronics sheets use TechLevel. There is
    // also no ruggedized or power row, so the common shape does not fit.
    f.add({5112, 5113, 5114, 5115, 5116, 5117, 5118}, {
                                                          Settings(),
                                                          TechLevelFrom(6),
                                                          Quantity(),
                                                          DR(),
                                                          Statistics(),
                                                          StandardTail(),
                                                      });
    f.add({5125}, {
                      Settings(),
                      TechLevel(),
                      DR(),
                      Statistics(),
                      // "+" and the bonus as plain text, read through the
                      // component's PDBonusShown.
                      asRead("PD Bonus", "PDBonusShown"),
                      PowerConsumption(),
                      Cost(),
                      Weight(),
                  });
    // The screen's value has the member ForceDR and is separate from the usual DR row below it.
    // The sheet ends at weight, as for kind 5125.
    f.add({5126, 5127}, {
                            Settings(),
                            TechLevel(),
                            whole("Screen DR", "ForceDR"),
                            DR(),
                            Statistics(),
                            PowerConsumption(),
                            Cost(),
                            Weight(),
                        });
}

// Each code is added by one group only, so the order of the calls does not decide which sheet a
// kind gets. Look for a kind in the lists themselves, since the groups are not continuous ranges:
// 5071 is among the communication kinds, and 5102 and 5103 are with the targeting kinds.
void electronicsSheets(SheetFamily& f) {
    // 5035, 5046, 5047, 5049, 5067, 5070 and every code outside 5001-5127
    // have no sheet.
    f.add({5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, 5071}, communicationSheet());
    sensorSheets(f);
    displayAndNavigationSheets(f);
    targetingAndEcmSheets(f);
    computerSheets(f);
    otherSheets(f);
}

} // namespace

void DisplayElectronicsProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    // The dispatcher also sends codes from 700 up to 5000 here, apart from 1000 and 1100. They
    // have no sheet in this family.
    sheetFamily<electronicsSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
