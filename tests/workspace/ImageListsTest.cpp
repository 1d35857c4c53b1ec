/*
 * Checks the numbered pictures the program draws for its toolbar, status bar and component views.
 * Pictures are compared by their raw pixels, which shows that each valid index has a drawing of
 * its own and that indexes outside the lists fall back to the default picture. Component families
 * are told apart by one pixel sampled from the tile's background. The last test looks at cache
 * keys instead, to show that a picture is drawn once and then reused.
 */
#include "workspace/ImageLists.h"

#include <QByteArray>
#include <QHash>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using corvanta::ImageLists;

namespace {

// Turns a picture into a value that can be compared and used as a hash key. Converting to one
// fixed format keeps equal drawings equal whatever format the pixmap uses; at four bytes a pixel,
// a 16 by 16 picture gives 1024 bytes. The QByteArray copies them, so the result outlives the
// local image.
QByteArray bytesOf(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
}

// A point of the tile's background, left of every glyph.
QColor tileColour(int index) {
    return ImageLists::componentPixmap(index).toImage().pixelColor(1, 8);
}

// The largest difference in any one channel, alpha left out. For (10, 20, 30) and (40, 25, 10) the
// differences are 30, 5 and 20, so the distance is 30.
int colourDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The pictures the toolbar buttons and the status bar show.
const std::vector<int> kUsedToolPictures = {ImageLists::Tool::NewVehicle,
                                            ImageLists::Tool::Open,
                                            ImageLists::Tool::Save,
                                            ImageLists::Tool::Export,
                                            ImageLists::Tool::VehicleSettings,
                                            ImageLists::Tool::SurfaceAreaTable,
                                            ImageLists::Tool::Publish,
                                            ImageLists::Tool::WritingFile,
                                            ImageLists::Tool::ReadingFile};

} // namespace

// The constants are compared with literal numbers, so renumbering the pictures fails here even if
// every use of the constants still agrees.
TEST(ImageLists, ToolbarButtonsAndStatusBarShowTheirPictureNumbers) {
    // Toolbar buttons 1, 2, 3, 5, 7, 9 and 11 show pictures 1, 2, 3, 5, 7, 9
    // and 10; saving shows 8 and reading a file 11.
    EXPECT_EQ(ImageLists::Tool::NewVehicle, 1);
    EXPECT_EQ(ImageLists::Tool::Open, 2);
    EXPECT_EQ(ImageLists::Tool::Save, 3);
    EXPECT_EQ(ImageLists::Tool::Export, 5);
    EXPECT_EQ(ImageLists::Tool::VehicleSettings, 7);
    EXPECT_EQ(ImageLists::Tool::WritingFile, 8);
    EXPECT_EQ(ImageLists::Tool::SurfaceAreaTable, 9);
    EXPECT_EQ(ImageLists::Tool::Publish, 10);
    EXPECT_EQ(ImageLists::Tool::ReadingFile, 11);
}

TEST(ImageLists, EveryToolPictureIsDrawnAtBothToolbarSizesAndDiffersFromTheOthers) {
    const QByteArray fallback = bytesOf(ImageLists::DefaultPicture());
    QHash<QByteArray, int> seen;
    // Tool pictures count from 1 and include the last number, unlike component pictures, which
    // count from 0.
    for (int index = 1; index <= ImageLists::kToolPictureCount; ++index) {
        SCOPED_TRACE(index);
        for (int size : {ImageLists::kSmallSize, ImageLists::kToolbarLargeSize}) {
            const QPixmap pixmap = ImageLists::toolPixmap(index, size);
            ASSERT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), QSize(size, size));
        }
        const QByteArray bytes = bytesOf(ImageLists::toolPixmap(index));
        EXPECT_TRUE(bytes != fallback) << "shows the default picture";
        // If pictures 2 and 5 were alike, the failure at 5 would name 2. The insert below replaces
        // the stored index, so a third copy would name 5.
        EXPECT_FALSE(seen.contains(bytes)) << "same picture as " << seen.value(bytes);
        seen.insert(bytes, index);
        // Toolbar pictures stand on the toolbar's own background.
        EXPECT_EQ(ImageLists::toolPixmap(index).toImage().pixelColor(0, 0).alpha(), 0);
    }
    for (int index : kUsedToolPictures)
        EXPECT_FALSE(ImageLists::toolIcon(index).pixmap(16).isNull()) << index;
}

TEST(ImageLists, EveryComponentIndexHasItsOwnPicture) {
    const QByteArray fallback = bytesOf(ImageLists::DefaultPicture());
    QHash<QByteArray, int> seen;
    for (int index = 0; index < ImageLists::kComponentPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QPixmap pixmap = ImageLists::componentPixmap(index);
        // The pixel reads below need a real image, so a null pixmap ends the test here.
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(16, 16));
        // The tile is there at both sizes a view asks for.
        EXPECT_EQ(pixmap.toImage().pixelColor(1, 8).alpha(), 255);
        const QPixmap large = ImageLists::componentPixmap(index, 32);
        EXPECT_EQ(large.size(), QSize(32, 32));
        EXPECT_EQ(large.toImage().pixelColor(3, 16).alpha(), 255);
        const QByteArray bytes = bytesOf(pixmap);
        EXPECT_TRUE(bytes != fallback) << "shows the default picture";
        EXPECT_FALSE(seen.contains(bytes)) << "same picture as " << seen.value(bytes);
        seen.insert(bytes, index);
    }
}

TEST(ImageLists, IndexesOutsideTheListsGiveTheDefaultPicture) {
    const QByteArray fallback = bytesOf(ImageLists::DefaultPicture());
    // Index 200 must give the default picture, while the test above demands a different one for
    // every index below kComponentPictureCount. Both hold only if that count is at most 200.
    for (int index : {-1, 200, 5000, -32768}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(bytesOf(ImageLists::componentPixmap(index)) == fallback);
        EXPECT_FALSE(ImageLists::componentIcon(index).isNull());
        EXPECT_FALSE(ImageLists::componentIcon(index).pixmap(16).isNull());
    }
    // Zero is outside the list here, though it is a valid component index; kToolPictureCount + 1
    // is the first number past the end.
    for (int index : {-1, 0, ImageLists::kToolPictureCount + 1, 5000}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(bytesOf(ImageLists::toolPixmap(index)) == fallback);
        EXPECT_FALSE(ImageLists::toolIcon(index).pixmap(16).isNull());
    }
    // A size below one pixel gives the standard size, not a null picture.
    EXPECT_EQ(ImageLists::componentPixmap(44, 0).size(), QSize(16, 16));
}

TEST(ImageLists, FamiliesAreToldApartByColourAndWellKnownKindsKeepTheirFamilyColour) {
    // The first index of every family.
    const std::vector<int> families = {0, 10, 30, 40, 50, 60, 70, 90, 110, 120, 140, 150, 180, 190};
    // Compares each pair once: 14 families make 91 pairs. A difference of 30 in a single channel
    // is enough, while 29 in all three is not.
    for (std::size_t i = 0; i < families.size(); ++i) {
        for (std::size_t j = i + 1; j < families.size(); ++j) {
            EXPECT_GE(colourDistance(tileColour(families[i]), tileColour(families[j])), 30)
                << families[i] << " and " << families[j];
        }
        // A family must also stand apart from the default picture, sampled at the same point, so
        // that a missing drawing isn't taken for a member.
        EXPECT_GE(colourDistance(tileColour(families[i]),
                                 ImageLists::DefaultPicture().toImage().pixelColor(1, 8)),
                  30)
            << families[i];
    }
    // Each named kind is paired with a plain index from the family whose colour it must share
    // exactly. The index need not be the family's first: 111 lies in the family that starts at
    // 110.
    const struct {
        int wellKnown;
        int familyMember;
    } cases[] = {
        {ImageLists::Component::Leg, 10},
        {ImageLists::Component::Arm, 10},
        {ImageLists::Component::Wing, 10},
        {ImageLists::Component::Turret, 10},
        {ImageLists::Component::Body, 40},
        {ImageLists::Component::BattlesuitSystem, 50},
        {ImageLists::Component::ArmMotor, 60},
        {ImageLists::Component::LegMotor, 111},
        {ImageLists::Component::StabilizationGear, 141},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileColour(c.wellKnown), tileColour(c.familyMember)) << c.wellKnown;
}

TEST(ImageLists, PicturesAreDrawnOnceAndKept) {
    // A pixmap drawn again gets a new cache key even when its pixels are identical, so equal keys
    // show reuse where bytesOf() could not.
    const qint64 first = ImageLists::componentPixmap(87).cacheKey();
    EXPECT_EQ(ImageLists::componentPixmap(87).cacheKey(), first);
    const qint64 tool = ImageLists::toolPixmap(ImageLists::Tool::ReadingFile).cacheKey();
    EXPECT_EQ(ImageLists::toolPixmap(ImageLists::Tool::ReadingFile).cacheKey(), tool);
    // The icon's pictures are the same drawing at the sizes a view asks for.
    const QIcon icon = ImageLists::componentIcon(87);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    // Pixels are compared here, not keys, since an icon may hand out a pixmap object of its own.
    EXPECT_TRUE(bytesOf(icon.pixmap(QSize(16, 16))) == bytesOf(ImageLists::componentPixmap(87)));
}
