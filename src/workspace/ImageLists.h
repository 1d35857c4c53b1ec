#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvanta {

// The main window's two picture lists, drawn by the program itself:
// `toolPixmap` holds the toolbar and status-bar pictures (counted from 1),
// `componentPixmap` the component pictures of the tree and the catalogue (an
// image index as stored with each component, 0 to 199). An index outside a
// list gives the default picture, never a null one. Every picture is drawn
// once, on first use, and kept. Needs a QGuiApplication.
class ImageLists {
public:
    static constexpr int kSmallSize = 16;
    static constexpr int kToolbarLargeSize = 24;
    static constexpr int kToolPictureCount = 12;
    static constexpr int kComponentPictureCount = 200;

    // Pictures of toolPixmap.
    struct Tool {
        static constexpr int NewVehicle = 1;
        static constexpr int Open = 2;
        static constexpr int Save = 3;
        static constexpr int PerformanceProfiles = 4;
        static constexpr int Export = 5;
        static constexpr int DesignCheck = 6;
        static constexpr int VehicleSettings = 7;
        static constexpr int WritingFile = 8;
        static constexpr int SurfaceAreaTable = 9;
        static constexpr int Publish = 10;
        static constexpr int ReadingFile = 11;
        static constexpr int Recalc = 12;
    };

    // Component pictures of componentPixmap that have a picture of their own.
    struct Component {
        static constexpr int Leg = 12;
        static constexpr int Arm = 14;
        static constexpr int Wing = 18;
        static constexpr int Turret = 24;
        static constexpr int Body = 44;
        static constexpr int BattlesuitSystem = 58;
        static constexpr int ArmMotor = 66;
        static constexpr int LegMotor = 110;
        static constexpr int StabilizationGear = 140;
    };

    // size is the edge in pixels; a size below 1 means kSmallSize.
    static QPixmap toolPixmap(int index, int size = kSmallSize);
    static QPixmap componentPixmap(int index, int size = kSmallSize);
    // Icons that carry the picture at 16, 24 and 32 pixels (toolbar) or at
    // 16 and 32 pixels (components), so they stay sharp on high-density
    // screens.
    static QIcon toolIcon(int index);
    static QIcon componentIcon(int index);
    static QPixmap DefaultPicture(int size = kSmallSize);

    static bool hasToolPicture(int index) { return index >= 1 && index <= kToolPictureCount; }
    static bool hasComponentPicture(int index) {
        return index >= 0 && index < kComponentPictureCount;
    }
};

} // namespace corvanta
