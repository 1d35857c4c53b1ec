/*
 * Draws the toolbar, status-bar and component pictures with QPainter and hands them out as pixmaps
 * and icons. The public functions at the end go through picture() and icon(), which look in one
 * shared cache first and draw on a miss. A tool picture is drawn straight from its index, while a
 * component index is first turned into a colour, glyph and rivet count and then assembled from
 * layers that are cached themselves. An index without a picture ends up as the default one. The
 * cache appears on first use and is deleted when the application object goes; it has no lock, so
 * calls belong on the GUI thread, where Qt wants its pixmaps.
 */
#include "ImageLists.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace corvanta {

namespace {

// Every picture is drawn on a 16 x 16 grid and scaled to the size asked for.
constexpr qreal kGrid = 16.0;

// The numeric values serve only as ids in the in-memory layer cache, so entries can be reordered
// freely. A new entry needs its own case in drawGlyph, which has no default: without one the tile
// would stay bare.
enum class Glyph {
    Unknown,
    Cube,
    Module,
    Leg,
    Arm,
    Wing,
    Turret,
    Shield,
    Frame,
    Hull,
    Person,
    Battlesuit,
    Cog,
    ArmMotor,
    Gun,
    Beam,
    Rocket,
    Bomb,
    Blade,
    Ammunition,
    Hardpoint,
    Droplet,
    Scope,
    Antenna,
    Dish,
    Compass,
    Crosshair,
    Jamming,
    Chip,
    Code,
    Speaker,
    Circuit,
    Wheel,
    LegMotor,
    Bolt,
    Mount,
    Gyroscope,
    Toolbox,
    SteeringWheel,
    Balloon,
};

// A run of image indexes sharing a colour and a glyph. Kinds within a run
// are told apart by shade and corner rivets, counted from the run's start.
struct Run {
    // Both ends are inclusive. Variants count from first, so index 76 in the run 75 to 77 is
    // variant 1; moving the start of a run changes the shade and rivets of the kinds in it.
    int first;
    int last;
    QRgb colour;
    Glyph glyph;
};

// Written as 0xAARRGGBB. QColor's constructor from QRgb ignores the alpha byte, so these colours
// come out opaque.
constexpr QRgb kGeneric = 0xFF607D8B;
constexpr QRgb kSubassembly = 0xFF3949AB;
constexpr QRgb kArmour = 0xFF00897B;
constexpr QRgb kStructure = 0xFF6D4C41;
constexpr QRgb kCrew = 0xFFEF6C00;
constexpr QRgb kMechanical = 0xFF7B1FA2;
constexpr QRgb kWeapon = 0xFFD32F2F;
constexpr QRgb kElectronics = 0xFF388E3C;
constexpr QRgb kPropulsion = 0xFF1E88E5;
constexpr QRgb kPower = 0xFFF4A700;
constexpr QRgb kWeaponAccessory = 0xFFAD1457;
constexpr QRgb kMiscellaneous = 0xFF00ACC1;
constexpr QRgb kControls = 0xFF9E9D24;
constexpr QRgb kLift = 0xFF4FC3F7;
// Belongs to no run; lookOf falls back to it for an index that has no component picture.
constexpr QRgb kUnknown = 0xFF9E9E9E;

// The runs follow each other from 0 to 199 without gap or overlap. Keep it so when editing: lookOf
// takes the first run that holds the index and then reads its colour, so an index accepted by
// hasComponentPicture must lie in one of them. Neighbouring runs may share a colour, as the weapon
// ones do, yet each counts its variants afresh.
const std::array kRuns = {
    Run{0, 9, kGeneric, Glyph::Cube},
    Run{10, 29, kSubassembly, Glyph::Module},
    Run{30, 39, kArmour, Glyph::Shield},
    Run{40, 49, kStructure, Glyph::Frame},
    Run{50, 59, kCrew, Glyph::Person},
    Run{60, 69, kMechanical, Glyph::Cog},
    Run{70, 74, kWeapon, Glyph::Gun},
    Run{75, 77, kWeapon, Glyph::Beam},
    Run{78, 82, kWeapon, Glyph::Rocket},
    Run{83, 84, kWeapon, Glyph::Bomb},
    Run{85, 85, kWeapon, Glyph::Blade},
    Run{86, 86, kWeapon, Glyph::Ammunition},
    Run{87, 87, kWeapon, Glyph::Hardpoint},
    Run{88, 88, kWeapon, Glyph::Droplet},
    Run{89, 89, kWeapon, Glyph::Scope},
    Run{90, 92, kElectronics, Glyph::Antenna},
    Run{93, 96, kElectronics, Glyph::Dish},
    Run{97, 97, kElectronics, Glyph::Compass},
    Run{98, 98, kElectronics, Glyph::Crosshair},
    Run{99, 99, kElectronics, Glyph::Jamming},
    Run{100, 101, kElectronics, Glyph::Chip},
    Run{102, 102, kElectronics, Glyph::Code},
    Run{103, 103, kElectronics, Glyph::Speaker},
    Run{104, 109, kElectronics, Glyph::Circuit},
    Run{110, 119, kPropulsion, Glyph::Wheel},
    Run{120, 139, kPower, Glyph::Bolt},
    Run{140, 149, kWeaponAccessory, Glyph::Mount},
    Run{150, 179, kMiscellaneous, Glyph::Toolbox},
    Run{180, 189, kControls, Glyph::SteeringWheel},
    Run{190, 199, kLift, Glyph::Balloon},
};

// Gives a single index a glyph of its own, while its colour still comes from the run that contains
// it.
struct Special {
    int index;
    Glyph glyph;
};

// These glyphs occur in no run, so the drawing alone tells such a kind from its neighbours and it
// needs neither shade nor rivets. The index still takes up its place in the run: the kinds after
// it keep the variant they would have had anyway.
const std::array kSpecials = {
    Special{ImageLists::Component::Leg, Glyph::Leg},
    Special{ImageLists::Component::Arm, Glyph::Arm},
    Special{ImageLists::Component::Wing, Glyph::Wing},
    Special{ImageLists::Component::Turret, Glyph::Turret},
    Special{ImageLists::Component::Body, Glyph::Hull},
    Special{ImageLists::Component::BattlesuitSystem, Glyph::Battlesuit},
    Special{ImageLists::Component::ArmMotor, Glyph::ArmMotor},
    Special{ImageLists::Component::LegMotor, Glyph::LegMotor},
    Special{ImageLists::Component::StabilizationGear, Glyph::Gyroscope},
};

// ---------------------------------------------------------------------------
// Drawing helpers (all coordinates on the 16 x 16 grid)

QPen stroke(const QColor& colour, qreal width) {
    // Round caps reach half the width beyond both end points, so strokes that share an end point
    // join without a notch, and a line covers slightly more than its coordinates say.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath polygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    // The first point has to start the subpath with moveTo; a lineTo on an empty path would draw
    // from the origin instead.
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    // Closing matters when the path is outlined: the last corner then gets a proper join rather
    // than two loose ends.
    path.closeSubpath();
    return path;
}

// An outline given as {} is an invalid QColor and means no outline at all. Like the helpers below,
// this leaves its pen and brush set on the painter, so code that draws directly afterwards has to
// choose both again.
void fillPath(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline,
              qreal width = 1.0) {
    p.setBrush(fill);
    if (outline.isValid())
        p.setPen(stroke(outline, width));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal width) {
    p.setPen(stroke(colour, width));
    p.drawLine(a, b);
}

void polyline(QPainter& p, std::initializer_list<QPointF> points, const QColor& colour,
              qreal width) {
    p.setPen(stroke(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points.begin(), int(points.size()));
}

void dot(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

// The stroke straddles the radius: a ring of radius 5.2 and width 1.3 covers 4.55 to 5.85 from the
// centre. Allow for the outer half when placing one near the edge of the grid.
void ring(QPainter& p, QPointF centre, qreal radius, const QColor& colour, qreal width) {
    p.setPen(stroke(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

// A toothed wheel with a hole in the middle.
QPainterPath cogPath(QPointF centre, qreal outer, qreal inner, qreal hole, int teeth) {
    QPainterPath path;
    // Angle from one tooth to the next, so teeth must be above zero. With 8 teeth it is 45
    // degrees: the first tooth's top spans -8.1 to 8.1 degrees at the outer radius, its flank
    // falls until 14.4, the valley runs to 30.6 at the inner radius, and the next top begins at
    // 36.9.
    const qreal step = 2 * M_PI / teeth;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = i * step;
        const std::array<std::pair<qreal, qreal>, 4> corners = {
            std::pair{a - step * 0.18, outer},
            std::pair{a + step * 0.18, outer},
            std::pair{a + step * 0.32, inner},
            std::pair{a + step * 0.68, inner},
        };
        for (const auto& [angle, radius] : corners) {
            const QPointF pt(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
            if (path.elementCount() == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
    }
    // The toothed outline must be closed before the ellipse begins a subpath of its own.
    path.closeSubpath();
    path.addEllipse(centre, hole, hole);
    // A point in the middle lies inside both the outline and the ellipse, an even count, so it
    // stays unfilled. The hole is thus left out of the fill rather than erased, and no Cut is
    // needed for it.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// ---------------------------------------------------------------------------
// Component glyphs: white, with holes through which the tile shows, so one
// drawing serves every tile colour.

// Draws erase what lies below them, as far as their colour is opaque.
class Cut {
public:
    // DestinationOut multiplies what is already there by one minus the alpha of the new drawing
    // and ignores its colour. This suits glyphs because each is drawn on a transparent layer of
    // its own; drawn straight onto the tile, a cut would go through the tile as well.
    explicit Cut(QPainter& p) : m_p(p) {
        m_p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    }
    // Sets SourceOver rather than the mode found on entry, so a Cut expects to start from
    // SourceOver and must not be nested in another one. Its scope decides what erases: anything to
    // be painted after the holes has to come after the closing brace.
    ~Cut() { m_p.setCompositionMode(QPainter::CompositionMode_SourceOver); }
    Cut(const Cut&) = delete;
    Cut& operator=(const Cut&) = delete;

private:
    QPainter& m_p;
};

// The alpha says how much is removed. 255 clears the spot completely, while 70 leaves about 73
// percent of the white, which reads as a light shadow in the tile's colour.
QColor hole(int alpha = 255) {
    return QColor(0, 0, 0, alpha);
}

// Paints one glyph on the 16 x 16 grid and expects a transparent target in SourceOver mode, since
// the cuts erase whatever lies beneath them. Later shapes cover earlier ones, so the order within
// a case matters. Cases that move or rotate the grid do so between save and restore, which keeps
// the change from the drawing that follows.
void drawGlyph(QPainter& p, Glyph glyph) {
    const QColor white(Qt::white);
    // About 59 percent opaque, so the tile's colour tints it; used for faces and details that
    // should stand back behind the white.
    const QColor soft(255, 255, 255, 150);
    p.setPen(Qt::NoPen);
    switch (glyph) {
    case Glyph::Unknown: {
        QPainterPath hook;
        hook.arcMoveTo(QRectF(5.6, 3.2, 4.8, 4.8), 170);
        // Qt counts arc angles counter-clockwise from three o'clock, so a sweep of -230 runs
        // clockwise from the left over the top to -60 degrees, at the lower right. The lines then
        // lead to the middle, above the dot.
        hook.arcTo(QRectF(5.6, 3.2, 4.8, 4.8), 170, -230);
        hook.lineTo(8, 9.0);
        hook.lineTo(8, 10.0);
        p.setPen(stroke(white, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        dot(p, {8, 12.6}, 1.15, white);
        break;
    }
    case Glyph::Cube: {
        const QPointF top(8, 3), ur(12.5, 5.5), lr(12.5, 10.5), bottom(8, 13), ll(3.5, 10.5),
            ul(3.5, 5.5), mid(8, 8);
        // Only the top face is filled, and softly; the white edges go over it afterwards so that
        // they stay crisp.
        fillPath(p, polygonPath({top, ur, mid, ul}), soft, {});
        p.setPen(stroke(white, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(polygonPath({top, ur, lr, bottom, ll, ul}));
        polyline(p, {ul, mid, ur}, white, 1.3);
        line(p, mid, bottom, white, 1.3);
        break;
    }
    case Glyph::Module: {
        // A puzzle piece: a part that fits onto another.
        QPainterPath piece;
        piece.addRoundedRect(QRectF(3.2, 5.4, 7.6, 7.6), 0.8, 0.8);
        piece.addEllipse(QPointF(7, 4.6), 1.9, 1.9);
        piece.addEllipse(QPointF(11.6, 9.2), 1.9, 1.9);
        // The two knobs overlap the square. Under the path's default odd-even rule the overlaps
        // would become holes; winding fill merges the three shapes into one.
        piece.setFillRule(Qt::WindingFill);
        fillPath(p, piece, white, {});
        Cut cut(p);
        // These centres lie on the left and bottom edges of the square, so half of each circle
        // bites into the piece and forms the sockets opposite the knobs.
        dot(p, {3.2, 9.2}, 1.5, hole());
        dot(p, {7, 13}, 1.5, hole());
        break;
    }
    case Glyph::Leg:
        polyline(p, {{9.5, 3.8}, {6, 8.6}, {9, 12.4}}, white, 1.9);
        line(p, {8, 12.8}, {12.6, 12.8}, white, 1.9);
        dot(p, {9.5, 3.6}, 1.5, white);
        dot(p, {6, 8.6}, 1.2, white);
        break;
    case Glyph::Arm:
        polyline(p, {{3.8, 5}, {9.2, 6.6}, {11, 10.6}}, white, 1.9);
        dot(p, {3.8, 5}, 1.6, white);
        dot(p, {9.2, 6.6}, 1.2, white);
        polyline(p, {{9.4, 13}, {11, 10.8}, {13, 12.6}}, white, 1.5);
        break;
    case Glyph::Wing:
        fillPath(p, polygonPath({{3, 9.2}, {13, 3.6}, {13, 6.2}, {5, 12.6}}), white, {});
        line(p, {3, 9.2}, {5, 12.6}, white, 1.4);
        break;
    case Glyph::Turret: {
        QPainterPath dome;
        dome.moveTo(4.2, 10);
        // The rectangle's centre is (8, 10), so the arc starts at the point just moved to, and the
        // negative sweep takes it over the top, at y 5.2, to the right side. Closing the path
        // gives the flat base.
        dome.arcTo(QRectF(4.2, 5.2, 7.6, 9.6), 180, -180);
        dome.closeSubpath();
        fillPath(p, dome, white, {});
        line(p, {9.5, 7.3}, {13.4, 5}, white, 1.7);
        QPainterPath base;
        base.addRoundedRect(QRectF(3, 10, 10, 2.8), 1, 1);
        fillPath(p, base, white, {});
        break;
    }
    case Glyph::Shield: {
        QPainterPath shield;
        shield.moveTo(8, 2.6);
        shield.lineTo(12.6, 4.3);
        shield.lineTo(12.4, 8.3);
        shield.quadTo(11.8, 11.8, 8, 13.4);
        shield.quadTo(4.2, 11.8, 3.6, 8.3);
        shield.lineTo(3.4, 4.3);
        shield.closeSubpath();
        fillPath(p, shield, white, {});
        // Shades the right half by drawing the same shield again, clipped at x = 8, with a weak
        // cut. restore() removes the clip and also brings back the old composition mode before the
        // Cut is destroyed; its destructor then merely sets SourceOver once more.
        p.save();
        p.setClipRect(QRectF(8, 0, 8, 16));
        Cut cut(p);
        fillPath(p, shield, hole(70), {});
        p.restore();
        break;
    }
    case Glyph::Frame:
        // A truss girder.
        line(p, {2.8, 5}, {13.2, 5}, white, 1.5);
        line(p, {2.8, 11}, {13.2, 11}, white, 1.5);
        polyline(p, {{3.4, 11}, {5.6, 5}, {8, 11}, {10.4, 5}, {12.6, 11}}, white, 1.1);
        break;
    case Glyph::Hull:
        fillPath(
            p,
            polygonPath({{2.4, 8.4}, {4.2, 6}, {11.8, 6}, {13.6, 8.4}, {12.4, 11.4}, {3.6, 11.4}}),
            white, {});
        fillPath(p, polygonPath({{5.6, 6}, {6.4, 4}, {9.8, 4}, {10.6, 6}}), white, {});
        {
            Cut cut(p);
            for (qreal x : {5.0, 8.0, 11.0})
                dot(p, {x, 9.6}, 1.0, hole());
        }
        break;
    case Glyph::Person: {
        dot(p, {8, 5.2}, 2.3, white);
        QPainterPath shoulders;
        shoulders.moveTo(3.4, 13.2);
        shoulders.cubicTo(3.4, 9.2, 12.6, 9.2, 12.6, 13.2);
        shoulders.closeSubpath();
        fillPath(p, shoulders, white, {});
        break;
    }
    case Glyph::Battlesuit: {
        QPainterPath helmet;
        helmet.addRoundedRect(QRectF(5, 2.4, 6, 5.8), 2.6, 2.6);
        fillPath(p, helmet, white, {});
        QPainterPath visor;
        visor.addRoundedRect(QRectF(6, 4.3, 4, 1.6), 0.6, 0.6);
        {
            // The inner braces end the cut here. The body drawn next would otherwise erase instead
            // of paint.
            Cut cut(p);
            fillPath(p, visor, hole(), {});
        }
        fillPath(p, polygonPath({{3.2, 13.4}, {4.4, 9.2}, {11.6, 9.2}, {12.8, 13.4}}), white, {});
        Cut cut(p);
        line(p, {8, 10}, {8, 13}, hole(), 0.9);
        break;
    }
    case Glyph::Cog:
        fillPath(p, cogPath({8, 8}, 5.4, 3.9, 1.7, 8), white, {});
        break;
    case Glyph::ArmMotor:
        polyline(p, {{7, 8}, {10.4, 5.2}, {13, 7.4}}, white, 1.7);
        dot(p, {13, 7.6}, 1.1, white);
        fillPath(p, cogPath({6.2, 9.8}, 3.9, 2.9, 1.2, 7), white, {});
        break;
    case Glyph::Gun: {
        // A cannon on its carriage wheel.
        p.save();
        // Puts the origin on the barrel, so its shape can be given lying flat along the x axis. A
        // negative angle turns counter-clockwise on screen, which raises the muzzle to the upper
        // right. The carriage wheel is drawn after restore(), in plain grid coordinates.
        p.translate(6.6, 9.4);
        p.rotate(-32);
        fillPath(p, polygonPath({{-4.2, -1.7}, {6.2, -1.0}, {6.2, 1.0}, {-4.2, 1.7}}), white, {});
        QPainterPath muzzle;
        muzzle.addRoundedRect(QRectF(5.6, -1.6, 1.6, 3.2), 0.5, 0.5);
        fillPath(p, muzzle, white, {});
        dot(p, {-4.4, 0}, 1.7, white);
        p.restore();
        ring(p, {6.4, 11}, 2.4, white, 1.2);
        dot(p, {6.4, 11}, 0.8, white);
        break;
    }
    case Glyph::Beam: {
        QPainterPath emitter;
        emitter.addRoundedRect(QRectF(2.4, 5.4, 4.2, 5.2), 1, 1);
        fillPath(p, emitter, white, {});
        line(p, {6.4, 8}, {11.4, 8}, white, 1.5);
        fillPath(p,
                 polygonPath({{12.6, 4.6},
                              {13.2, 7.4},
                              {14.4, 8},
                              {13.2, 8.6},
                              {12.6, 11.4},
                              {12.0, 8.6},
                              {10.8, 8},
                              {12.0, 7.4}}),
                 white, {});
        break;
    }
    case Glyph::Rocket: {
        p.save();
        // The rocket is described around the origin with its nose along positive x; turning it by
        // -45 degrees points it to the upper right corner.
        p.translate(8, 8);
        p.rotate(-45);
        QPainterPath rocket =
            polygonPath({{-3.8, -1.4}, {2.6, -1.4}, {5.4, 0}, {2.6, 1.4}, {-3.8, 1.4}});
        fillPath(p, rocket, white, {});
        fillPath(p, polygonPath({{-3.8, -1.4}, {-5.4, -3.2}, {-2.0, -1.4}}), white, {});
        fillPath(p, polygonPath({{-3.8, 1.4}, {-5.4, 3.2}, {-2.0, 1.4}}), white, {});
        dot(p, {-5.6, 0}, 0.8, soft);
        p.restore();
        break;
    }
    case Glyph::Bomb:
        dot(p, {7.2, 9.2}, 4.0, white);
        line(p, {9.8, 6.6}, {11.2, 5.2}, white, 2.2);
        polyline(p, {{11.4, 5}, {12.2, 3.6}, {13.2, 3.4}}, white, 0.9);
        dot(p, {13.4, 3.2}, 0.9, soft);
        {
            Cut cut(p);
            dot(p, {5.8, 7.8}, 1.0, hole(90));
        }
        break;
    case Glyph::Blade: {
        p.save();
        p.translate(7.6, 8.4);
        p.rotate(-45);
        fillPath(p, polygonPath({{-0.6, -1.2}, {5.0, -1.2}, {6.6, 0}, {5.0, 1.2}, {-0.6, 1.2}}),
                 white, {});
        line(p, {-1.2, -3}, {-1.2, 3}, white, 1.5);
        line(p, {-1.8, 0}, {-4.6, 0}, white, 1.7);
        dot(p, {-5.0, 0}, 1.0, white);
        p.restore();
        break;
    }
    case Glyph::Ammunition:
        // Each round is 2.2 wide and the steps are 3.4, which leaves gaps of 1.2 between them. The
        // Cut lives for one pass of the loop, so the next round is painted normally again.
        for (qreal x : {3.5, 6.9, 10.3}) {
            QPainterPath round;
            round.moveTo(x, 12.8);
            round.lineTo(x, 7);
            round.quadTo(x, 3.6, x + 1.1, 3.6);
            round.quadTo(x + 2.2, 3.6, x + 2.2, 7);
            round.lineTo(x + 2.2, 12.8);
            round.closeSubpath();
            fillPath(p, round, white, {});
            Cut cut(p);
            line(p, {x + 0.3, 7.2}, {x + 1.9, 7.2}, hole(), 0.7);
        }
        break;
    case Glyph::Hardpoint: {
        fillPath(p, polygonPath({{2.8, 3.4}, {13.2, 3.4}, {13.2, 5.2}, {2.8, 5.2}}), white, {});
        fillPath(p, polygonPath({{7, 5}, {9, 5}, {9, 8.2}, {7, 8.2}}), white, {});
        QPainterPath pod;
        pod.addRoundedRect(QRectF(3.4, 8, 9.2, 3.6), 1.8, 1.8);
        fillPath(p, pod, white, {});
        fillPath(p, polygonPath({{11.6, 8.6}, {13.6, 7.6}, {13.6, 12}, {11.6, 11}}), soft, {});
        break;
    }
    case Glyph::Droplet: {
        QPainterPath drop;
        drop.moveTo(8, 2.6);
        drop.cubicTo(9.6, 5.4, 12, 7.6, 12, 9.6);
        drop.cubicTo(12, 12, 10.2, 13.4, 8, 13.4);
        drop.cubicTo(5.8, 13.4, 4, 12, 4, 9.6);
        drop.cubicTo(4, 7.6, 6.4, 5.4, 8, 2.6);
        fillPath(p, drop, white, {});
        QPainterPath shine;
        shine.moveTo(6.2, 9.2);
        shine.quadTo(6.2, 11.4, 8, 11.8);
        Cut cut(p);
        p.setPen(stroke(hole(140), 0.9));
        // Without this the open curve would be filled as well, and the cut would take out a patch
        // instead of a thin line.
        p.setBrush(Qt::NoBrush);
        p.drawPath(shine);
        break;
    }
    case Glyph::Scope: {
        QPainterPath tube;
        tube.addRoundedRect(QRectF(4, 6.2, 8, 2.6), 0.8, 0.8);
        fillPath(p, tube, white, {});
        QPainterPath lenses;
        lenses.addRoundedRect(QRectF(2.4, 5.0, 2.4, 5.0), 0.8, 0.8);
        lenses.addRoundedRect(QRectF(11.2, 5.4, 2.4, 4.2), 0.8, 0.8);
        fillPath(p, lenses, white, {});
        line(p, {6.4, 9}, {6.4, 11.8}, white, 1.3);
        line(p, {9.6, 9}, {9.6, 11.8}, white, 1.3);
        line(p, {5, 12.2}, {11, 12.2}, white, 1.3);
        break;
    }
    case Glyph::Antenna: {
        line(p, {8, 7}, {8, 12.8}, white, 1.6);
        line(p, {5.4, 13}, {10.6, 13}, white, 1.6);
        dot(p, {8, 5.6}, 1.4, white);
        p.setPen(stroke(white, 1.2));
        p.setBrush(Qt::NoBrush);
        for (qreal r : {2.8, 5.0}) {
            const QRectF box(8 - r, 5.6 - r, 2 * r, 2 * r);
            // drawArc takes sixteenths of a degree. This arc spans -40 to 40 degrees on the right
            // side, the next one 140 to 220 on the left, both centred on the dot at the top of the
            // mast.
            p.drawArc(box, -40 * 16, 80 * 16);
            p.drawArc(box, 140 * 16, 80 * 16);
        }
        break;
    }
    case Glyph::Dish: {
        line(p, {7.4, 9}, {7.4, 12.8}, white, 1.6);
        line(p, {4.8, 13}, {10, 13}, white, 1.6);
        p.save();
        p.translate(7.4, 7.6);
        p.rotate(35);
        QPainterPath bowl;
        bowl.moveTo(-5, -1);
        bowl.quadTo(0, 5, 5, -1);
        bowl.closeSubpath();
        fillPath(p, bowl, white, {});
        line(p, {0, 0.5}, {0, -3.6}, white, 1.0);
        dot(p, {0, -4.1}, 1.0, white);
        p.restore();
        break;
    }
    case Glyph::Compass: {
        ring(p, {8, 8}, 5.2, white, 1.3);
        fillPath(p, polygonPath({{8, 3.8}, {9.6, 8}, {6.4, 8}}), white, {});
        fillPath(p, polygonPath({{6.4, 8}, {9.6, 8}, {8, 12.2}}), soft, {});
        Cut cut(p);
        dot(p, {8, 8}, 0.7, hole());
        break;
    }
    case Glyph::Crosshair:
        ring(p, {8, 8}, 4.2, white, 1.3);
        line(p, {8, 2.4}, {8, 5.6}, white, 1.3);
        line(p, {8, 10.4}, {8, 13.6}, white, 1.3);
        line(p, {2.4, 8}, {5.6, 8}, white, 1.3);
        line(p, {10.4, 8}, {13.6, 8}, white, 1.3);
        dot(p, {8, 8}, 0.9, white);
        break;
    case Glyph::Jamming:
        polyline(p,
                 {{2.4, 8},
                  {4.4, 8},
                  {5.7, 4.2},
                  {7.3, 11.8},
                  {8.7, 4.2},
                  {10.3, 11.8},
                  {11.6, 8},
                  {13.6, 8}},
                 white, 1.4);
        break;
    case Glyph::Chip: {
        // Each pass adds one pin to each of the four sides, twelve in all. They reach in to 5 and
        // 11, while the body covers 4.6 to 11.4, so drawing the body afterwards hides their inner
        // ends.
        for (qreal t : {6.2, 8.0, 9.8}) {
            line(p, {t, 3}, {t, 5}, white, 0.9);
            line(p, {t, 11}, {t, 13}, white, 0.9);
            line(p, {3, t}, {5, t}, white, 0.9);
            line(p, {11, t}, {13, t}, white, 0.9);
        }
        QPainterPath die;
        die.addRoundedRect(QRectF(4.6, 4.6, 6.8, 6.8), 1, 1);
        fillPath(p, die, white, {});
        Cut cut(p);
        dot(p, {6.4, 6.4}, 0.7, hole());
        break;
    }
    case Glyph::Code:
        polyline(p, {{5.8, 4.6}, {3, 8}, {5.8, 11.4}}, white, 1.5);
        polyline(p, {{10.2, 4.6}, {13, 8}, {10.2, 11.4}}, white, 1.5);
        line(p, {9, 3.8}, {7, 12.2}, white, 1.3);
        break;
    case Glyph::Speaker: {
        fillPath(
            p,
            polygonPath({{2.8, 6.3}, {5.4, 6.3}, {8.4, 3.6}, {8.4, 12.4}, {5.4, 9.7}, {2.8, 9.7}}),
            white, {});
        p.setPen(stroke(white, 1.2));
        p.setBrush(Qt::NoBrush);
        for (qreal r : {2.2, 4.4}) {
            const QRectF box(8.6 - r, 8 - r, 2 * r, 2 * r);
            p.drawArc(box, -45 * 16, 90 * 16);
        }
        break;
    }
    case Glyph::Circuit:
        polyline(p, {{3.6, 12.2}, {3.6, 9}, {8, 9}, {8, 5}, {12.4, 5}}, white, 1.3);
        line(p, {8, 9}, {12.4, 9}, white, 1.3);
        dot(p, {3.6, 12.4}, 1.5, white);
        dot(p, {12.4, 5}, 1.5, white);
        dot(p, {12.4, 9}, 1.2, white);
        dot(p, {8, 9}, 1.1, white);
        break;
    case Glyph::Wheel:
        ring(p, {8, 8}, 4.6, white, 2.0);
        for (int i = 0; i < 5; ++i) {
            // Starts at -90 degrees, which is straight up because y grows downwards, and advances
            // by 72 degrees. The spokes begin at 1.2, under the hub of radius 1.4, and end at 3.8,
            // inside the rim that covers 3.6 to 5.6, so no gaps show.
            const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
            line(p, {8 + 1.2 * qCos(a), 8 + 1.2 * qSin(a)}, {8 + 3.8 * qCos(a), 8 + 3.8 * qSin(a)},
                 white, 1.0);
        }
        dot(p, {8, 8}, 1.4, white);
        break;
    case Glyph::LegMotor:
        polyline(p, {{5.6, 5.6}, {9.8, 8.8}, {8.4, 12.8}}, white, 1.8);
        line(p, {8.4, 12.8}, {12.6, 12.8}, white, 1.8);
        dot(p, {9.8, 8.8}, 1.1, white);
        fillPath(p, cogPath({5.6, 5.6}, 3.5, 2.6, 1.0, 7), white, {});
        break;
    case Glyph::Bolt:
        fillPath(
            p, polygonPath({{9.6, 2.4}, {4.2, 9}, {7.6, 9}, {6.4, 13.6}, {11.8, 6.8}, {8.4, 6.8}}),
            white, {});
        break;
    case Glyph::Mount:
        line(p, {2.8, 5.6}, {13.2, 5.6}, white, 2.0);
        line(p, {3.2, 4.4}, {3.2, 6.8}, white, 1.2);
        polyline(p, {{4.4, 13}, {8, 7.2}, {11.6, 13}}, white, 1.3);
        line(p, {8, 7.2}, {8, 13}, white, 1.3);
        dot(p, {8, 7.2}, 1.3, white);
        break;
    case Glyph::Gyroscope:
        ring(p, {8, 8}, 4.6, white, 1.3);
        p.save();
        p.translate(8, 8);
        // Tilts only the flat ellipse, drawn around the shifted origin; the axis and the hub
        // follow after restore() and stay upright.
        p.rotate(-30);
        p.setPen(stroke(white, 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 5.8, 2.0);
        p.restore();
        line(p, {8, 2}, {8, 14}, white, 1.1);
        dot(p, {8, 8}, 1.5, white);
        break;
    case Glyph::Toolbox: {
        p.setPen(stroke(white, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(6, 3.6, 4, 3.4), 1, 1);
        QPainterPath box;
        box.addRoundedRect(QRectF(3, 6.2, 10, 6.6), 1.2, 1.2);
        fillPath(p, box, white, {});
        Cut cut(p);
        line(p, {3.2, 9.2}, {12.8, 9.2}, hole(), 0.9);
        fillPath(p, polygonPath({{7, 8.4}, {9, 8.4}, {9, 10.2}, {7, 10.2}}), hole(), {});
        break;
    }
    case Glyph::SteeringWheel:
        ring(p, {8, 8}, 4.9, white, 1.7);
        dot(p, {8, 8}, 1.7, white);
        line(p, {3.4, 7.4}, {12.6, 7.4}, white, 1.5);
        line(p, {8, 8}, {8, 12.6}, white, 1.5);
        break;
    case Glyph::Balloon: {
        QPainterPath envelope;
        envelope.moveTo(8, 10.2);
        envelope.cubicTo(4.6, 8.8, 3.6, 6.6, 3.6, 5.6);
        envelope.cubicTo(3.6, 3.2, 5.6, 1.8, 8, 1.8);
        envelope.cubicTo(10.4, 1.8, 12.4, 3.2, 12.4, 5.6);
        envelope.cubicTo(12.4, 6.6, 11.4, 8.8, 8, 10.2);
        fillPath(p, envelope, white, {});
        line(p, {5.4, 8.2}, {7, 11.8}, white, 0.8);
        line(p, {10.6, 8.2}, {9, 11.8}, white, 0.8);
        QPainterPath basket;
        basket.addRoundedRect(QRectF(6.6, 11.8, 2.8, 2.0), 0.5, 0.5);
        fillPath(p, basket, white, {});
        Cut cut(p);
        line(p, {8, 2.2}, {8, 9.6}, hole(80), 0.8);
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// Cache

struct Cache {
    // Keyed by List, index and size. An index without a picture is stored under List::Default, so
    // such requests share one entry per size.
    QHash<quint64, QPixmap> pixmaps;
    // Keyed by List and index, with 0 in place of the size, as one icon holds several sizes.
    QHash<quint64, QIcon> icons;
    // Parts of the component pictures, shared by many of them.
    QHash<quint64, QImage> layers;
};

// Null before the first call of cache() and again after dropCache(). A plain pointer lets the
// pixmaps be destroyed together with the application object; a static object would live on until
// the program's own teardown.
Cache* g_cache = nullptr;

// Pixmaps must go before the application does.
void dropCache() {
    delete g_cache;
    // Without this reset, a call arriving after the clean-up would use the deleted cache; as it
    // is, cache() builds a new one.
    g_cache = nullptr;
}

Cache& cache() {
    if (!g_cache) {
        g_cache = new Cache;
        // Registered each time a cache is created, so one made after an earlier clean-up is
        // dropped in its turn.
        qAddPostRoutine(dropCache);
    }
    return *g_cache;
}

quint64 cacheKey(quint64 kind, int id, int size) {
    // Kind sits in the top byte, size in the 32 bits from bit 24 and id in the low 24. Kind 2, id
    // 5 and size 16 give 0x0200000010000005. The mask is needed for negative ids: -1 becomes
    // 0xFFFFFF, where its sign bits would otherwise run into the size. Ids therefore have to
    // differ in their low 24 bits.
    return (kind << 56) | (quint64(quint32(size)) << 24) | quint64(quint32(id) & 0xFFFFFF);
}

QImage blankImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A QImage of a given size starts with undefined contents, so it must be cleared before
    // anything is blended onto it.
    image.fill(Qt::transparent);
    return image;
}

// A drawing on the 16 x 16 grid, scaled to size.
template <typename Draw> QImage drawn(int size, Draw draw) {
    QImage image = blankImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Stroke widths scale along with the shapes: at size 32 the factor is 2 and a line of width
    // 1.0 becomes two pixels wide.
    p.scale(size / kGrid, size / kGrid);
    draw(p);
    // Painting has to be finished before the image is handed back, as no painter should still be
    // active on it then.
    p.end();
    return image;
}

// These kinds are keys of the layers hash only, so it does no harm that some of their values match
// those of List.
enum class Layer : quint64 { TileShape = 1, TileOverlay, Glyph, SmallGlyph, Rivets };

template <typename Draw> QImage layer(Layer kind, int id, int size, Draw draw) {
    // The draw function runs only on a miss, so whatever its result depends on has to be part of
    // kind, id or size; otherwise a caller would receive a layer drawn for somebody else. The
    // result is returned by value, which keeps it valid when later insertions move the entries of
    // the hash.
    QHash<quint64, QImage>& layers = cache().layers;
    const quint64 key = cacheKey(quint64(kind), id, size);
    auto found = layers.find(key);
    if (found == layers.end())
        found = layers.insert(key, drawn(size, draw));
    return *found;
}

// ---------------------------------------------------------------------------
// Component pictures: a rounded square in the family's colour, a little
// lighter in its upper half and edged a shade darker, with the glyph on it.
// They are put together from layers drawn once per size, which keeps
// drawing the whole list quick.

const QRectF kTile(0.5, 0.5, 15, 15);
// The tile's edge is one unit wide and centred on its outline, half a unit in from the border, so
// it reaches exactly from 0 to 16 and nothing is cut off.
constexpr qreal kTileRadius = 3.2;

// Kinds of one run differ by rivets in the corners (up to four, for the
// kinds next to each other) and by the tile's shade (every fifth kind).
constexpr std::array<int, 6> kShades = {100, 115, 87, 128, 78, 107};
// Filled in this order: one rivet sits at the bottom right, two take both bottom corners, the
// third goes to the top right and the fourth to the top left.
constexpr std::array<QPointF, 4> kRivets = {QPointF{13.3, 13.3}, QPointF{2.7, 13.3},
                                            QPointF{13.3, 2.7}, QPointF{2.7, 2.7}};

QColor shaded(QColor colour, int variant) {
    // Variants 0 to 4 keep the plain colour, 5 to 9 take the second shade, and so on. Six shades
    // with zero to four rivets make 30 looks, just enough for the longest run, 150 to 179. A
    // longer run would start to repeat. The variant must not be negative, since it is cast to an
    // unsigned type.
    const int shade = kShades[std::size_t(variant / 5) % kShades.size()];
    if (shade > 100)
        return colour.lighter(shade);
    if (shade < 100)
        return colour.darker(10000 / shade);
    return colour;
}

// What sets one component picture apart from another; the rest of the tile is the same for all of
// them.
struct ComponentLook {
    QColor colour;
    Glyph glyph = Glyph::Unknown;
    bool smallGlyph = false; // leaves the corners to the rivets
    int rivets = 0;
};

// Turns an index into its look. Index 37 lies in the run 30 to 39 and is variant 7, so unless
// kSpecials lists it, it gets the shield, the second shade (15 percent lighter) and two rivets.
ComponentLook lookOf(int index) {
    if (!ImageLists::hasComponentPicture(index))
        return {QColor(kUnknown), Glyph::Unknown, false, 0};
    const Run* run = nullptr;
    for (const Run& r : kRuns) {
        if (index >= r.first && index <= r.last) {
            run = &r;
            break;
        }
    }
    // Holds as long as kRuns covers what hasComponentPicture accepts. The assertion vanishes in
    // release builds, while the code below reads the run in either case.
    Q_ASSERT(run);
    for (const Special& s : kSpecials) {
        // A special keeps the unshaded colour and the full-size glyph, since no rivets will need
        // the corners.
        if (s.index == index)
            return {QColor(run->colour), s.glyph, false, 0};
    }
    const int variant = index - run->first;
    // The small glyph is used even for variants without rivets, so that the glyph has the same
    // size throughout a run.
    return {shaded(QColor(run->colour), variant), run->glyph, true, variant % 5};
}

// Stacks the layers in a fixed order: coloured tile, light and edge, glyph, rivets. The shape and
// overlay are the same for every index, hence id 0; the colour is the only part applied afresh for
// each picture.
QImage componentPicture(int index, int size) {
    const ComponentLook look = lookOf(index);
    const QImage shape = layer(Layer::TileShape, 0, size, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1.0));
        p.setBrush(Qt::white);
        p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
    });
    // Black over the edge darkens it by the same factor for every colour.
    const QImage overlay = layer(Layer::TileOverlay, 0, size, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        // White at 34 of 255 lightens the upper half by about 13 percent. The area starts at 1
        // because the edge stroke covers 0 to 1.
        p.setBrush(QColor(255, 255, 255, 34));
        p.drawRoundedRect(QRectF(1, 1, 14, 7), 2.8, 2.8);
        // 59 of 255 leaves about 77 percent of the brightness along the edge.
        p.setPen(QPen(QColor(0, 0, 0, 59), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
    });
    // Small and full-size glyphs are separate kinds, as the same glyph id may be wanted in both
    // forms at one size.
    const QImage glyph = layer(look.smallGlyph ? Layer::SmallGlyph : Layer::Glyph, int(look.glyph),
                               size, [&look](QPainter& p) {
                                   if (look.smallGlyph) {
                                       // Moves the centre to the origin, shrinks, and moves back,
                                       // so the glyph stays centred: a point at 2.4 ends up at
                                       // about 2.85. Scaling alone would pull it towards the upper
                                       // left corner.
                                       p.translate(8, 8);
                                       p.scale(0.92, 0.92);
                                       p.translate(-8, -8);
                                   }
                                   drawGlyph(p, look.glyph);
                               });

    // The colouring below overwrites the pixels, so it works on a copy and the cached white shape
    // can serve the next colour.
    QImage image = shape.copy();
    QPainter p(&image);
    // SourceIn replaces the colour but multiplies it by the alpha already there, so the white
    // shape acts as a mask and its smooth corners survive. It has to come first: done later, it
    // would paint over the light, the edge and the glyph.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), look.colour);
    // SourceAtop paints only where the tile is and leaves its alpha alone, so the overlay cannot
    // make the soft corner pixels more opaque.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.drawImage(0, 0, overlay);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, glyph);
    if (look.rivets > 0) {
        // The count serves as the id, so at most four rivet layers exist per size. It never
        // exceeds the four corners of kRivets, being a remainder of division by five.
        p.drawImage(0, 0, layer(Layer::Rivets, look.rivets, size, [&look](QPainter& r) {
                        for (int i = 0; i < look.rivets; ++i)
                            dot(r, kRivets[std::size_t(i)], 0.8, QColor(255, 255, 255, 210));
                    }));
    }
    p.end();
    return image;
}

// ---------------------------------------------------------------------------
// Toolbar and status-bar pictures: flat, coloured, on a clear background.

const QColor kInk(0x37, 0x47, 0x4F);

// Cuts off the top right corner. With right 11.5, top 1.5 and fold 3, the slanted edge runs from
// (8.5, 1.5) to (11.5, 4.5); drawPage lays the folded flap along that same edge.
QPainterPath pagePath(qreal left, qreal top, qreal right, qreal bottom, qreal fold) {
    return polygonPath(
        {{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
}

void drawPage(QPainter& p, qreal left, qreal top, qreal right, qreal bottom, qreal fold) {
    fillPath(p, pagePath(left, top, right, bottom, fold), Qt::white, QColor(0x60, 0x7D, 0x8B));
    fillPath(p, polygonPath({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}),
             QColor(0xCF, 0xD8, 0xDC), QColor(0x60, 0x7D, 0x8B));
}

// Shared by the Save and WritingFile pictures; the latter shrinks it through the painter's
// transform, so the coordinates here assume the whole grid.
void drawFloppy(QPainter& p) {
    const QColor blue(0x1E, 0x88, 0xE5), deep(0x0D, 0x47, 0xA1);
    fillPath(p, polygonPath({{1.5, 1.5}, {12, 1.5}, {14.5, 4}, {14.5, 14.5}, {1.5, 14.5}}), blue,
             deep);
    fillPath(p, polygonPath({{4.5, 1.5}, {10.5, 1.5}, {10.5, 5.5}, {4.5, 5.5}}),
             QColor(0xE3, 0xF2, 0xFD), deep);
    fillPath(p, polygonPath({{8, 2.5}, {9.5, 2.5}, {9.5, 4.5}, {8, 4.5}}), deep, {});
    fillPath(p, polygonPath({{3.5, 8.5}, {12.5, 8.5}, {12.5, 14.5}, {3.5, 14.5}}), Qt::white, deep);
    line(p, {5, 10.5}, {11, 10.5}, QColor(0x90, 0xCA, 0xF9), 1.0);
    line(p, {5, 12.5}, {11, 12.5}, QColor(0x90, 0xCA, 0xF9), 1.0);
}

void drawArrowHead(QPainter& p, QPointF at, qreal angle, qreal length, const QColor& colour) {
    // angle: the direction the arrow travels, in radians on screen axes.
    const QPointF along(qCos(angle), qSin(angle));
    const QPointF across(-along.y(), along.x());
    // The given point lies inside the head, not at its tip. With length 2.4 the tip is 2.4 ahead
    // of it, and the two back corners are 0.6 behind and 2.4 to either side.
    fillPath(p,
             polygonPath({at + along * length, at - along * (length * 0.25) + across * length,
                          at - along * (length * 0.25) - across * length}),
             colour, {});
}

// Paints on a transparent background without a tile. The pictures bring their own outlines, and
// white areas are painted white rather than cut out.
void drawToolPicture(QPainter& p, int index) {
    switch (index) {
    case ImageLists::Tool::NewVehicle: {
        drawPage(p, 2.5, 1.5, 11.5, 14.5, 3);
        dot(p, {11.5, 11.5}, 3.6, QColor(0x43, 0xA0, 0x47));
        line(p, {11.5, 9.6}, {11.5, 13.4}, Qt::white, 1.4);
        line(p, {9.6, 11.5}, {13.4, 11.5}, Qt::white, 1.4);
        break;
    }
    case ImageLists::Tool::Open: {
        const QColor edge(0xC1, 0x79, 0x00);
        fillPath(
            p, polygonPath({{1.5, 3}, {6, 3}, {7.5, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {1.5, 13.5}}),
            QColor(0xF9, 0xA8, 0x25), edge);
        fillPath(p, polygonPath({{3.8, 7.5}, {15, 7.5}, {13.5, 13.5}, {1.5, 13.5}}),
                 QColor(0xFF, 0xCA, 0x28), edge);
        break;
    }
    case ImageLists::Tool::Save:
        drawFloppy(p);
        break;
    case ImageLists::Tool::PerformanceProfiles: {
        QPainterPath dial;
        dial.moveTo(1.5, 11);
        dial.arcTo(QRectF(1.5, 4.5, 13, 13), 180, -180);
        dial.closeSubpath();
        fillPath(p, dial, QColor(0xEC, 0xEF, 0xF1), QColor(0x45, 0x5A, 0x64));
        // Has the same centre as the dial, (8, 11), with a radius of 4.6, so the coloured band
        // runs parallel to the dial's edge.
        const QRectF rim(3.4, 6.4, 9.2, 9.2);
        p.setBrush(Qt::NoBrush);
        // Flat caps let the three segments of 60 degrees meet exactly; round ones would run over
        // into the neighbouring colour. They go from 180 down to 0 degrees, left to right, and the
        // needle at roughly 51 degrees points into the last one.
        p.setPen(QPen(QColor(0x43, 0xA0, 0x47), 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(rim, 120 * 16, 60 * 16);
        p.setPen(QPen(QColor(0xFB, 0xC0, 0x2D), 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(rim, 60 * 16, 60 * 16);
        p.setPen(QPen(QColor(0xE5, 0x39, 0x35), 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(rim, 0, 60 * 16);
        line(p, {8, 11}, {11.2, 7}, QColor(0xC6, 0x28, 0x28), 1.3);
        dot(p, {8, 11}, 1.3, kInk);
        break;
    }
    case ImageLists::Tool::Export: {
        drawPage(p, 1.5, 1.5, 10.5, 14.5, 3);
        for (qreal y : {5.5, 8.0, 10.5, 13.0})
            line(p, {3.5, y}, {7.0, y}, QColor(0xB0, 0xBE, 0xC5), 1.0);
        const QColor green(0x43, 0xA0, 0x47), edge(0x2E, 0x7D, 0x32);
        fillPath(
            p,
            polygonPath(
                {{6, 7.6}, {10.8, 7.6}, {10.8, 5}, {15, 9}, {10.8, 13}, {10.8, 10.4}, {6, 10.4}}),
            green, edge);
        break;
    }
    case ImageLists::Tool::DesignCheck: {
        QPainterPath board;
        board.addRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
        fillPath(p, board, QColor(0xA1, 0x88, 0x7F), QColor(0x6D, 0x4C, 0x41));
        fillPath(p, polygonPath({{4, 4.5}, {12, 4.5}, {12, 13.5}, {4, 13.5}}), Qt::white, {});
        QPainterPath clip;
        clip.addRoundedRect(QRectF(5.5, 1.2, 5, 2.8), 0.8, 0.8);
        fillPath(p, clip, QColor(0x78, 0x90, 0x9C), QColor(0x45, 0x5A, 0x64));
        polyline(p, {{5.4, 8.8}, {7.4, 10.8}, {11, 6.4}}, QColor(0x43, 0xA0, 0x47), 1.8);
        break;
    }
    case ImageLists::Tool::VehicleSettings:
        fillPath(p, cogPath({8, 8}, 6.8, 5.0, 2.2, 8), QColor(0x78, 0x90, 0x9C),
                 QColor(0x45, 0x5A, 0x64));
        break;
    case ImageLists::Tool::WritingFile:
        p.save();
        // Moves the disk down and shrinks it: its top edge goes from 1.5 to 2.85 and its right
        // edge from 14.5 to 13.05. That makes room for the arrow, which is drawn after restore()
        // at full scale and overlaps the disk.
        p.translate(0, 1.5);
        p.scale(0.9, 0.9);
        drawFloppy(p);
        p.restore();
        fillPath(
            p,
            polygonPath(
                {{11.4, 0.6}, {13.6, 0.6}, {13.6, 4}, {15.4, 4}, {12.5, 7.4}, {9.6, 4}, {11.4, 4}}),
            QColor(0xFB, 0x8C, 0x00), QColor(0xE6, 0x51, 0x00));
        break;
    case ImageLists::Tool::SurfaceAreaTable: {
        const QColor grid(0x90, 0xA4, 0xAE);
        fillPath(p, polygonPath({{1.5, 2.5}, {14.5, 2.5}, {14.5, 13.5}, {1.5, 13.5}}), Qt::white,
                 {});
        fillPath(p, polygonPath({{1.5, 2.5}, {14.5, 2.5}, {14.5, 5.5}, {1.5, 5.5}}),
                 QColor(0x42, 0xA5, 0xF5), {});
        line(p, {1.5, 8.5}, {14.5, 8.5}, grid, 1.0);
        line(p, {1.5, 11}, {14.5, 11}, grid, 1.0);
        line(p, {6, 5.5}, {6, 13.5}, grid, 1.0);
        line(p, {10.5, 5.5}, {10.5, 13.5}, grid, 1.0);
        // The frame comes last so that it covers the ends of the grid lines and the edges of the
        // header.
        p.setPen(QPen(QColor(0x45, 0x5A, 0x64), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        break;
    }
    case ImageLists::Tool::Publish: {
        const QColor sea(0x29, 0xB6, 0xF6), edge(0x02, 0x77, 0xBD);
        dot(p, {7.5, 7.5}, 6.2, sea);
        ring(p, {7.5, 7.5}, 6.2, edge, 1.0);
        p.setPen(stroke(QColor(255, 255, 255, 200), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7.5, 7.5), 2.6, 6.2);
        p.drawLine(QPointF(1.3, 7.5), QPointF(13.7, 7.5));
        p.drawLine(QPointF(2.4, 4.4), QPointF(12.6, 4.4));
        const QRectF mail(8.5, 9.5, 6.5, 5);
        fillPath(
            p,
            polygonPath({mail.topLeft(), mail.topRight(), mail.bottomRight(), mail.bottomLeft()}),
            Qt::white, QColor(0x54, 0x6E, 0x7A));
        polyline(p, {mail.topLeft(), {mail.center().x(), mail.center().y() + 0.4}, mail.topRight()},
                 QColor(0x54, 0x6E, 0x7A), 0.9);
        break;
    }
    case ImageLists::Tool::ReadingFile: {
        const QColor wood(0x6D, 0x4C, 0x41), sand(0xFF, 0xB3, 0x00);
        QPainterPath glass;
        glass.moveTo(4.5, 2);
        glass.lineTo(11.5, 2);
        glass.lineTo(11.5, 3.6);
        glass.quadTo(11.5, 6.4, 8.7, 8);
        glass.quadTo(11.5, 9.6, 11.5, 12.4);
        glass.lineTo(11.5, 14);
        glass.lineTo(4.5, 14);
        glass.lineTo(4.5, 12.4);
        glass.quadTo(4.5, 9.6, 7.3, 8);
        glass.quadTo(4.5, 6.4, 4.5, 3.6);
        glass.closeSubpath();
        fillPath(p, glass, QColor(0xE3, 0xF2, 0xFD), QColor(0x78, 0x90, 0x9C));
        fillPath(p, polygonPath({{5.8, 4.6}, {10.2, 4.6}, {8, 7.4}}), sand, {});
        fillPath(p, polygonPath({{5.2, 13.4}, {10.8, 13.4}, {8, 10.6}}), sand, {});
        line(p, {8, 7.4}, {8, 11}, sand, 0.8);
        line(p, {3.2, 1.6}, {12.8, 1.6}, wood, 1.8);
        line(p, {3.2, 14.4}, {12.8, 14.4}, wood, 1.8);
        break;
    }
    case ImageLists::Tool::Recalc: {
        const QColor blue(0x1E, 0x88, 0xE5);
        const QPointF c(8, 8);
        const qreal r = 5.2;
        const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        p.setPen(QPen(blue, 1.9, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Two arcs of 130 degrees, from 20 to 150 and from 200 to 330, leave gaps of 50 degrees
        // for the arrow heads.
        for (int start : {20, 200}) {
            p.drawArc(box, start * 16, 130 * 16);
            // The arc runs counter-clockwise on screen; its head points on.
            const qreal end = qDegreesToRadians(qreal(start + 130));
            // Qt's arc angles grow counter-clockwise while y grows downwards, hence the minus
            // before the sine.
            const QPointF at(c.x() + r * qCos(end), c.y() - r * qSin(end));
            // The direction of travel is the derivative of the point above, (-sin, -cos), passed
            // to atan2 with y first. At 150 degrees it comes to 120 on screen axes, down and to
            // the left.
            drawArrowHead(p, at, qAtan2(-qCos(end), -qSin(end)), 2.4, blue);
            // Drawing the head changed both pen and brush, so they are set again for the second
            // arc.
            p.setPen(QPen(blue, 1.9, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
        }
        break;
    }
    // Nothing is drawn for an index without a case, which leaves the picture fully transparent. A
    // new tool therefore needs a case here as well as acceptance by hasToolPicture.
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The lists

enum class List : quint64 { Default = 0, Tools = 1, Components = 2 };

// The one place where pixmaps are made and stored. The size and index are settled before the key
// is formed, so substituted requests find the entry of what they are replaced by: size 0 shares
// the one for kSmallSize.
QPixmap picture(List list, int index, int size) {
    if (size < 1)
        size = ImageLists::kSmallSize;
    if ((list == List::Tools && !ImageLists::hasToolPicture(index)) ||
        (list == List::Components && !ImageLists::hasComponentPicture(index))) {
        // From here on the request is for the default picture. It is drawn by componentPicture,
        // where lookOf gives the grey tile with the question mark for an index that
        // hasComponentPicture refuses.
        list = List::Default;
        index = -1;
    }
    const quint64 key = cacheKey(quint64(list), index, size);
    Cache& c = cache();
    auto found = c.pixmaps.constFind(key);
    if (found != c.pixmaps.constEnd())
        return *found;
    const QImage image = list == List::Tools
                             ? drawn(size, [index](QPainter& p) { drawToolPicture(p, index); })
                             : componentPicture(index, size);
    QPixmap pixmap = QPixmap::fromImage(image);
    c.pixmaps.insert(key, pixmap);
    return pixmap;
}

QIcon icon(List list, int index, std::initializer_list<int> sizes) {
    // The sizes are not part of the key, so the first call for an index decides which ones its
    // icon holds. Calls for one list must therefore always pass the same sizes, as toolIcon and
    // componentIcon do.
    const quint64 key = cacheKey(quint64(list), index, 0);
    Cache& c = cache();
    auto found = c.icons.constFind(key);
    if (found != c.icons.constEnd())
        return *found;
    QIcon result;
    for (int size : sizes)
        result.addPixmap(picture(list, index, size));
    c.icons.insert(key, result);
    return result;
}

} // namespace

QPixmap ImageLists::toolPixmap(int index, int size) {
    return picture(List::Tools, index, size);
}

QPixmap ImageLists::componentPixmap(int index, int size) {
    return picture(List::Components, index, size);
}

QIcon ImageLists::toolIcon(int index) {
    if (!hasToolPicture(index))
        index = -1;
    return icon(List::Tools, index, {kSmallSize, kToolbarLargeSize, 2 * kSmallSize});
}

QIcon ImageLists::componentIcon(int index) {
    if (!hasComponentPicture(index))
        index = -1;
    // Holds the double size besides the small one, so that an enlarged display has a picture drawn
    // for it.
    return icon(List::Components, index, {kSmallSize, 2 * kSmallSize});
}

QPixmap ImageLists::DefaultPicture(int size) {
    return picture(List::Default, -1, size);
}

} // namespace corvanta
