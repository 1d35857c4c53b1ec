/*
 * Builds a modal, tabbed form from the option bindings table, fills it from the design's body once
 * the window is shown, and writes the controls back on Apply or Done. One map from name to control
 * serves the layout, the rules and the loading. Signals enforce the rules between controls, and an
 * event filter refuses characters before a box sees them. Edits to the design wait in the controls
 * until applied, except that the shifts, the recommended crew and the picture name reach the body
 * at once, where Cancel leaves them. Apply and Done do nothing until loading has succeeded.
 */
#include "VehicleOptionsDialog.h"

#include "VehicleCategories.h"
#include "common/Error.h"
#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/EngineHolder.h"
#include "files/ProgramSettings.h"
#include "platform/Dialogs.h"
#include "stats/StatisticsPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace corvanta {

namespace {

// The size is kept in twips: 7380 by 5010 at 15 twips to the pixel gives 492 by 334 pixels, which
// buildLayout takes as the least size of the dialog.
constexpr int kTwipsPerPixel = 15;
constexpr int kWidthTwips = 7380;
constexpr int kHeightTwips = 5010;
constexpr const char* kBodyKey = "1_";

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A multi-line box whose pasted or dropped text passes the typing filter.
class FilteredTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Data without text, such as a picture, is dropped. The text is filtered as if it went into an
    // empty box, so what the box already holds plays no part in which characters pass.
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText())
            insertPlainText(qs(filtered(TextFilter::Text, source->text().toStdString())));
    }
};

// Looked up anew on each call, so the dialog holds no reference to the body from one event to the
// next.
Component& body() {
    return designEngine().components().Item(kBodyKey);
}

// Whether the control itself is enabled, whatever its tab page is.
bool ownEnabled(const QWidget* w) {
    // selectTab disables the pages that are not shown, and isEnabled() is then false for their
    // children too. Qt sets this attribute on a widget that was itself switched off by
    // setEnabled(false), so it tells a rule's lock from a hidden page.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

QLabel* caption(const std::string& text, QWidget* parent) {
    return new QLabel(qs(text), parent);
}

// A name the grid refuses or a control character has no place in a design's
// picture name: such files are not offered.
bool offeredPictureName(const QString& name) {
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c == u'@' || c == u'|' || c == u'[' ||
            c == u']')
            return false;
    return true;
}

// The members the recommended crew sets.
std::vector<Value> crewMembers(const Component& bd) {
    // recommendedCrewClicked takes this list before and after a recalculation and compares the
    // two; with the total included, a change in the total alone counts as well.
    std::vector<Value> values;
    for (const CrewCount& c : crewCounts())
        values.push_back(bd.get(c.member));
    values.push_back(bd.get("TotalNumberCrewPassengers"));
    return values;
}

} // namespace

VehicleOptionsDialog::VehicleOptionsDialog(std::function<void()> markDesignChanged,
                                           std::function<void()> recalcAllStats, QWidget* parent)
    : QDialog(parent), m_markDesignChanged(std::move(markDesignChanged)),
      m_recalcAllStats(std::move(recalcAllStats)) {
    setObjectName(QStringLiteral("VehicleOptionsDialog"));
    setWindowTitle(QString::fromLatin1(kOptionsCaption));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The order matters. The layout places widgets that buildControls has made, and the rules are
    // connected after the starting values are set, so those values set off no rule. The event
    // filter goes on last, when every control, page and caption already exists for findChildren to
    // meet.
    buildControls();
    buildLayout();
    connectRules();
    selectTab(0);

    // The form sees every key before its controls do.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

VehicleOptionsDialog::~VehicleOptionsDialog() = default;

// ---- controls --------------------------------------------------------------

QWidget* VehicleOptionsDialog::makeControl(const OptionBinding& b) {
    // Makes one control of the binding's kind and files it under the binding's name, by which the
    // rest of the dialog finds it. A filter other than None is recorded too; eventFilter checks
    // key presses only for widgets it finds in that map.
    QWidget* w = nullptr;
    switch (b.kind) {
    case ControlKind::CheckBox:
        w = new QCheckBox(qs(b.caption), this);
        break;
    case ControlKind::OptionButton:
        w = new QRadioButton(qs(b.caption), this);
        break;
    case ControlKind::FixedList:
    case ControlKind::EditableList: {
        auto* c = new QComboBox(this);
        c->setEditable(b.kind == ControlKind::EditableList);
        // Without this, pressing Enter in an editable list would add the typed text to its
        // entries.
        c->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& e : b.entries)
            c->addItem(qs(e));
        // Adding to an empty list selects its first entry, so the index goes back to -1 and
        // nothing looks chosen before a value is loaded.
        c->setCurrentIndex(-1);
        w = c;
        break;
    }
    case ControlKind::TextBox:
        w = new QLineEdit(this);
        break;
    case ControlKind::MultiLineText: {
        auto* t = new FilteredTextEdit(this);
        // Tab moves to the next control instead of being typed into the text, as it does in a
        // single-line box.
        t->setTabChangesFocus(true);
        w = t;
        break;
    }
    case ControlKind::Label: {
        // A label shows a member as it stands: the picture's file name as it
        // is named, never as markup.
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    }
    w->setObjectName(qs(b.control));
    if (b.filter != TextFilter::None)
        m_filters[w] = b.filter;
    m_controls.emplace(b.control, w);
    return w;
}

void VehicleOptionsDialog::buildControls() {
    // The table is walked first, because the starting values and the button groups below fetch
    // their controls by name.
    for (const OptionBinding& b : optionBindings())
        makeControl(b);
    auto* noMultihullRadio = control<QRadioButton>("optNoCatorTri");
    noMultihullRadio->setChecked(true);
    combo("cboNumShifts")->setEditText(QStringLiteral("1"));
    control<QLabel>("lblTotal")->setText(QStringLiteral("0"));
    control<QLabel>("lblVehicleImageFileName")->setText(QString::fromLatin1(kNoImage));

    // Radio buttons with the same parent exclude one another by default, and here they all still
    // belong to the dialog. The two groups keep the multihull choice and the pin choice
    // independent.
    auto* hull = new QButtonGroup(this);
    for (const char* name : {"optCatamaran", "optTrimaran", "optNoCatorTri"})
        hull->addButton(control<QRadioButton>(name));

    standardPinRadio = new QRadioButton(QStringLiteral("Standard Pin"), this);
    standardPinRadio->setObjectName(QStringLiteral("standardPinRadio"));
    explosivePinRadio = new QRadioButton(QStringLiteral("Explosive Pin"), this);
    explosivePinRadio->setObjectName(QStringLiteral("explosivePinRadio"));
    // pinClicked fetches this group again to lift its exclusivity while it clears both buttons.
    auto* pins = new QButtonGroup(this);
    pins->setObjectName(QStringLiteral("pinOptions"));
    pins->addButton(standardPinRadio);
    pins->addButton(explosivePinRadio);
    // Filed by hand so that control() finds these buttons by name like the controls made from the
    // table.
    m_controls.emplace("standardPinRadio", standardPinRadio);
    m_controls.emplace("explosivePinRadio", explosivePinRadio);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // QDialog lets Enter press its default button. With both settings off for these buttons,
        // Enter in a text box does not press Done or Cancel.
        b->setAutoDefault(false);
        b->setDefault(false);
        m_controls.emplace(name, b);
        return b;
    };
    doneButton = button("doneButton", "Done");
    applyButton = button("applyButton", "Apply");
    cancelButton = button("cancelButton", "Cancel");
    levitationDefaultsButton = button("levitationDefaultsButton", "Reset Default Values");
    saveAuthorDefaultsButton = button("saveAuthorDefaultsButton", "Set as default Author Info");
    loadAuthorDefaultsButton = button("loadAuthorDefaultsButton", "Load Default Author Info");
    selectImageButton = button("selectImageButton", kSelectImageCaption);

    imageFileList = new QListWidget(this);
    imageFileList->setObjectName(QStringLiteral("imageFileList"));
    imageFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list shares the picture's cell, and the grid spaces a cell by the
    // widget placed in it last. Taken out of the layout while hidden, the
    // list dropped the spacing above the picture, so the page was sized
    // 3 px short and the list, once open, was squeezed below the picture's
    // bottom rows. Kept in, the row is the same with the list open or shut.
    QSizePolicy listPolicy = imageFileList->sizePolicy();
    listPolicy.setRetainSizeWhenHidden(true);
    imageFileList->setSizePolicy(listPolicy);
    imageFileList->hide();
    m_controls.emplace("imageFileList", imageFileList);
    vehicleImagePreview = new QLabel(this);
    vehicleImagePreview->setObjectName(QStringLiteral("vehicleImagePreview"));
    vehicleImagePreview->hide();
    m_controls.emplace("vehicleImagePreview", vehicleImagePreview);
}

void VehicleOptionsDialog::buildLayout() {
    // Places the controls made earlier and creates the pages, group boxes, captions and status bar
    // around them. Adding a control to a layout gives it the page or group box as its parent,
    // which is what lets selectTab disable a whole page in one call.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    auto* top = new QHBoxLayout;
    root->addLayout(top, 1);

    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    tabBar = new QTabBar(this);
    tabBar->setObjectName(QStringLiteral("tabBar"));
    for (const char* c : kTabCaptions)
        tabBar->addTab(QString::fromLatin1(c));
    left->addWidget(tabBar);
    // The tab bar and the page stack have no link of their own; selectTab keeps both on the same
    // index.
    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    left->addWidget(m_pages, 1);
    for (size_t i = 0; i < tabPages.size(); ++i) {
        tabPages[i] = new QWidget(m_pages);
        tabPages[i]->setObjectName(QStringLiteral("tabPage(%1)").arg(i));
        m_pages->addWidget(tabPages[i]);
    }

    auto* buttons = new QVBoxLayout;
    top->addLayout(buttons);
    // Leaves free the height of the tab bar, so that Done starts level with the page frame and not
    // with the tabs.
    buttons->addSpacing(tabBar->sizeHint().height());
    buttons->addWidget(doneButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);

    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    // Panel names count from 1, as statusText does, while the array counts from 0.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel(statusBar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        statusBar->addWidget(m_panels[i], 1);
    }
    root->addWidget(statusBar);

    // Puts a caption before a control in a grid row.
    auto row = [this](QGridLayout* g, int r, const char* name, int col = 0) {
        // The name must have a binding, since its caption is read without a null check.
        const OptionBinding* b = findBinding(name);
        g->addWidget(caption(b->caption, this), r, col);
        g->addWidget(ctl(name), r, col + 1);
    };
    auto frame = [this](const char* title) {
        auto* f = new QGroupBox(QString::fromLatin1(title), this);
        return f;
    };

    // General: vehicle modifications and hydrodynamic options.
    {
        auto* page = new QHBoxLayout(tabPages[0]);
        auto* mods = frame("Vehicle Modifications");
        auto* m = new QGridLayout(mods);
        m->addWidget(ctl("chkRam"), 0, 0, 1, 2);
        m->addWidget(ctl("chkBulldozer"), 1, 0, 1, 2);
        m->addWidget(ctl("chkPlow"), 2, 0, 1, 2);
        m->addWidget(ctl("chkHitch"), 3, 0, 1, 2);
        m->addWidget(ctl("chkPin"), 4, 0, 1, 2);
        m->addWidget(standardPinRadio, 5, 1);
        m->addWidget(explosivePinRadio, 6, 1);
        row(m, 7, "cboConvertible");
        m->setRowStretch(8, 1);
        page->addWidget(mods);
        auto* hydro = frame("Hydrodynamic Options");
        auto* h = new QGridLayout(hydro);
        int r = 0;
        for (const char* name : {"chkFloatation", "chkwaterproof", "chksealed", "chkSubmersible",
                                 "chkSubmarine", "chkRollStabilizers"})
            h->addWidget(ctl(name), r++, 0, 1, 2);
        row(h, r++, "cboLines");
        for (const char* name : {"optCatamaran", "optTrimaran", "optNoCatorTri"})
            h->addWidget(ctl(name), r++, 0, 1, 2);
        row(h, r++, "cboStreamlining");
        // This page has a box layout, so the loop near the end, which gives page grids a spacing
        // of 3, does not touch these two inner grids and they stay at 0.
        h->setVerticalSpacing(0);
        m->setVerticalSpacing(0);
        page->addWidget(hydro);
    }
    // Surface: concealment, stealth, levitation.
    {
        auto* page = new QGridLayout(tabPages[1]);
        auto* conceal = frame("Concealment");
        auto* c = new QGridLayout(conceal);
        row(c, 0, "cboSoundBaffling");
        row(c, 1, "cboInfraredCloaking");
        row(c, 2, "cboEmissionCloaking");
        c->addWidget(ctl("chkCamouflage"), 3, 0, 1, 2);
        page->addWidget(conceal, 0, 0);
        auto* stealth = frame("Stealth");
        auto* s = new QGridLayout(stealth);
        row(s, 0, "cboStealth");
        row(s, 1, "cboChameleon");
        s->addWidget(ctl("chkLiquidCrystal"), 2, 0, 1, 2);
        s->addWidget(ctl("chkPsiShielding"), 3, 0, 1, 2);
        page->addWidget(stealth, 0, 1);
        auto* lev = frame("Levitation");
        auto* l = new QGridLayout(lev);
        for (int i = 0; i < 3; ++i) {
            const std::string box = "chkLevitation(" + std::to_string(i) + ")";
            const std::string cost = "txtLevitation(" + std::to_string(i) + ")";
            const OptionBinding* b = findBinding(cost);
            l->addWidget(ctl(box), i, 0);
            l->addWidget(caption(b->caption, this), i, 1);
            l->addWidget(ctl(cost), i, 2);
            l->addWidget(caption(b->after, this), i, 3);
            // Row 0 has a cost box but no list; the lists start with "cboLevitation(1)".
            // levitationClicked makes the same distinction.
            if (i > 0)
                l->addWidget(ctl("cboLevitation(" + std::to_string(i) + ")"), i, 4);
        }
        l->addWidget(levitationDefaultsButton, 3, 0);
        page->addWidget(lev, 1, 0, 1, 2);
    }
    // Other: craftsmanship, details, vision, payload, access space, hardpoints.
    {
        auto* page = new QGridLayout(tabPages[2]);
        row(page, 0, "cboQuality");
        row(page, 1, "txtDetails");
        row(page, 2, "txtVision");
        auto* payload = frame("Payload Settings");
        auto* p = new QGridLayout(payload);
        p->addWidget(ctl("chkRecommendedPayload"), 0, 0, 1, 2);
        row(p, 1, "txtPersonWeight");
        row(p, 2, "txtCargoWeight");
        page->addWidget(payload, 3, 0, 1, 2);
        auto* access = frame("Access Space");
        auto* a = new QGridLayout(access);
        a->addWidget(ctl("chkRecommendedAccessSpace"), 0, 0, 1, 2);
        row(a, 1, "cboVolume");
        auto* hint =
            caption("(You may optionaly set to x 0 for vehicles that are unmanned, or which have "
                    "only battlesuit, cycle or harness crew stations.)",
                    this);
        hint->setWordWrap(true);
        a->addWidget(hint, 2, 0, 1, 2);
        page->addWidget(access, 3, 2, 1, 2);
        page->addWidget(ctl("chkUseHardPointMountedWeights"), 4, 0, 1, 4);
        auto* hardpoints =
            caption("(By default, the program will ignore weapons attached to hardpoints and will "
                    "use the hardpoints Capacity to determine H-Loaded weight)",
                    this);
        hardpoints->setWordWrap(true);
        page->addWidget(hardpoints, 5, 0, 1, 4);
    }
    // Crew: term, shifts, recommended sizes and the 18 counts.
    {
        auto* page = new QGridLayout(tabPages[3]);
        page->setVerticalSpacing(2);
        row(page, 0, "cboOccupancy");
        row(page, 0, "cboNumShifts", 2);
        page->addWidget(ctl("cboMilitary"), 0, 4, 1, 2);
        page->addWidget(ctl("chkRecommendedCrew"), 1, 0, 1, 4);
        // The counts fill two pairs of columns. Counts 0 to 9 run down the left from row 2 to row
        // 11. Those from 10 up to the first passenger start again at row 2 on the right, and the
        // passengers follow from row 8, under their heading in row 7.
        for (int i = 0; i < kCrewCounts; ++i) {
            const char* label = crewCounts()[static_cast<size_t>(i)].label;
            int r = 2 + i;
            int col = 0;
            if (i >= kFirstPassenger) {
                r = 2 + 6 + (i - kFirstPassenger);
                col = 3;
            } else if (i >= 10) {
                r = 2 + (i - 10);
                col = 3;
            }
            page->addWidget(caption(label, this), r, col);
            page->addWidget(ctl(crewControl(i)), r, col + 1);
        }
        page->addWidget(caption("Passengers", this), 2 + 5, 3, 1, 2);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        page->addWidget(line, 12, 3, 1, 2);
        page->addWidget(caption("Total :", this), 13, 3);
        page->addWidget(ctl("lblTotal"), 13, 4);
    }
    // Description.
    {
        auto* page = new QGridLayout(tabPages[4]);
        page->addWidget(ctl("chkAutoIncrement"), 0, 0, 1, 2);
        row(page, 1, "txtVersion");
        row(page, 2, "txtName");
        row(page, 3, "txtClass");
        row(page, 4, "cboCategory");
        row(page, 5, "cboSubCategory");
        row(page, 6, "txtDescription");
        page->setRowStretch(6, 1);
    }
    // Author information.
    {
        auto* page = new QGridLayout(tabPages[5]);
        row(page, 0, "txtAuthor");
        row(page, 1, "txtEmail");
        row(page, 2, "txtURL");
        row(page, 3, "txtHeader");
        row(page, 4, "txtFooter");
        auto* b = new QHBoxLayout;
        b->addWidget(saveAuthorDefaultsButton);
        b->addWidget(loadAuthorDefaultsButton);
        page->addLayout(b, 5, 0, 1, 2);
    }
    // Image.
    {
        auto* page = new QGridLayout(tabPages[6]);
        page->addWidget(selectImageButton, 0, 0);
        page->addWidget(ctl("lblVehicleImageFileName"), 0, 1);
        page->addWidget(vehicleImagePreview, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
        page->addWidget(imageFileList, 1, 0, 1, 2);
        // Row and columns hold the room for a full picture, 240 pixels high and two times 195
        // wide, even while the preview is hidden. The page is therefore sized for a picture before
        // one is chosen.
        page->setRowMinimumHeight(1, kImageHeight);
        page->setColumnMinimumWidth(0, kImageWidth / 2);
        page->setColumnMinimumWidth(1, kImageWidth / 2);
        int r = 2;
        for (const char* hint :
             {"1)  image must be JPG format with a resolution of 390 x 240 exactly.",
              "2)  if you plan on publishing your vehicle, max allowed JPG file size is 20k",
              "3)  JPG's must be saved in the \"Images\" sub directory of your Vehicles install "
              "path.  This is necessary to make sure other users will be able to load the "
              "picture of your Vehicle even if they installed Corvanta to a different directory "
              "than you."}) {
            auto* l = caption(hint, this);
            l->setWordWrap(true);
            page->addWidget(l, r++, 0, 1, 2);
        }
    }

    // The frame's size, or what the pages need when the font asks for more.
    const QSize wanted(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
    for (QWidget* page : tabPages)
        if (auto* g = qobject_cast<QGridLayout*>(page->layout())) {
            g->setVerticalSpacing(3);
            // rowCount() is the index just past the last row, so the stretch goes to an empty row
            // there and the spare height does not spread the filled rows apart.
            g->setRowStretch(g->rowCount(), 1);
        }
    setFixedSize(wanted.expandedTo(minimumSizeHint()));
    // The least size takes wrapped lines at a width of its own guess; at
    // the pages' real width the Image page needs more height for its
    // picture row and three hint lines, which would otherwise be drawn over
    // the picture.
    layout()->activate();
    const QRect room = m_pages->contentsRect();
    // Starts from the height the pages have and rises to the largest one a page wants at that
    // width; the dialog then grows by the difference. With 280 pixels of room and a page that
    // wants 300, it becomes 20 pixels higher.
    int needed = room.height();
    for (QWidget* page : tabPages)
        if (page->layout()->hasHeightForWidth())
            needed = std::max(needed, page->layout()->totalHeightForWidth(room.width()));
    if (needed > room.height())
        setFixedSize(width(), height() + needed - room.height());
}

void VehicleOptionsDialog::connectRules() {
    connect(doneButton, &QPushButton::clicked, this, [this] { finish(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // Done and Apply guard themselves, while the commands from here on get their guard in the
    // connection. Qt does not support exceptions that leave a slot, so a rule that can throw has
    // to run inside guarded. The first argument is the name shown in the warning.
    connect(levitationDefaultsButton, &QPushButton::clicked, this, [this] {
        guarded("cmdLevitationDefaults_Click", [this] { resetLevitationDefaults(); });
    });
    connect(saveAuthorDefaultsButton, &QPushButton::clicked, this,
            [this] { guarded("Command1_Click", [this] { saveAuthorDefaults(); }); });
    connect(loadAuthorDefaultsButton, &QPushButton::clicked, this,
            [this] { guarded("Command2_Click", [this] { loadAuthorDefaults(); }); });
    connect(selectImageButton, &QPushButton::clicked, this,
            [this] { guarded("cmdSelectImage_Click", [this] { selectImage(); }); });
    connect(imageFileList, &QListWidget::currentRowChanged, this, [this] { imageChosen(); });
    // Mouse events in an item view go to its viewport, and that is the object eventFilter compares
    // with to close the list.
    imageFileList->viewport()->installEventFilter(this);
    connect(tabBar, &QTabBar::currentChanged, this, [this](int i) { selectTab(i); });

    // Every user change of a control marks the options as changed; the
    // rules below run on top of that.
    for (const OptionBinding& b : optionBindings()) {
        QWidget* w = ctl(b.control);
        if (auto* c = qobject_cast<QAbstractButton*>(w)) {
            // toggled also fires when code changes a box, as loading and the hull rules do. The
            // activated and textEdited signals used below come from the user alone.
            connect(c, &QAbstractButton::toggled, this, [this] { markChanged(); });
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::activated, this, [this] { markChanged(); });
            if (c->isEditable())
                connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { markChanged(); });
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A paste, drop or cut passes the typing filter too.
            const TextFilter filter = b.filter;
            // textEdited brings only the new text, but the filter also needs the text before the
            // edit. The pair holds the last two texts, the older one first, and is shared by the
            // two connections of this box.
            auto last = std::make_shared<std::array<QString, 2>>();
            connect(e, &QLineEdit::textChanged, this, [last](const QString& t) {
                (*last)[0] = (*last)[1];
                (*last)[1] = t;
            });
            connect(e, &QLineEdit::textEdited, this, [this, e, filter, last](const QString& t) {
                markChanged();
                // If textChanged has already stored the new text, the one before the edit is the
                // older of the pair; otherwise it is still the newer one. When "12" becomes "1x2",
                // the pair is "12" and "1x2", so before is "12".
                const QString& before = (*last)[1] == t ? (*last)[0] : (*last)[1];
                const QString kept =
                    qs(filteredEdit(filter, before.toStdString(), t.toStdString()));
                if (kept != t) {
                    // The cursor moves back by the number of characters left out. With the cursor
                    // at 2 in "1x2" and "12" kept, it goes to 2 - 1 = 1, behind the "1".
                    const int pos = e->cursorPosition() - static_cast<int>(t.size() - kept.size());
                    // setText sends textChanged but not textEdited, so the pair stays up to date
                    // and this handler does not call itself.
                    e->setText(kept);
                    e->setCursorPosition(std::max(0, pos));
                }
            });
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            // This signal also comes when the program fills the box; setBoxText raises the flag
            // for that time, so only real edits count.
            connect(t, &QPlainTextEdit::textChanged, this, [this] {
                if (!m_settingText)
                    markChanged();
            });
        }
    }
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(standardPinRadio),
                               static_cast<QAbstractButton*>(explosivePinRadio)})
        connect(b, &QAbstractButton::toggled, this, [this] { markChanged(); });

    auto onToggle = [this](const char* name, auto rule) {
        // The connection keeps name as a bare pointer and reads it when the signal comes, so
        // callers have to pass a string literal.
        connect(box(name), &QCheckBox::toggled, this,
                [this, name, rule](bool checked) { guarded(name, [&] { rule(checked); }); });
    };
    // These rules run for changes made by code as well: checking the submersible box checks the
    // sealed box, which in turn runs sealedClicked. A box set to the state it already has sends
    // nothing, and its rule does not run.
    onToggle("chksealed", [this](bool) { sealedClicked(); });
    onToggle("chkSubmersible", [this](bool c) { submersibleClicked(c); });
    onToggle("chkSubmarine", [this](bool c) { submarineClicked(c); });
    onToggle("chkPin", [this](bool c) { pinClicked(c); });
    onToggle("chkLevitation(0)", [this](bool) { levitationClicked(0); });
    onToggle("chkLevitation(1)", [this](bool) { levitationClicked(1); });
    onToggle("chkLevitation(2)", [this](bool) { levitationClicked(2); });
    onToggle("chkRecommendedAccessSpace", [this](bool c) { accessSpaceClicked(c); });
    onToggle("chkRecommendedPayload", [this](bool c) { payloadClicked(c); });
    onToggle("chkRecommendedCrew", [this](bool c) { recommendedCrewClicked(c); });

    auto onChoice = [this](const char* name, void (VehicleOptionsDialog::*rule)()) {
        // activated is not sent when code sets an entry. Loading a value therefore shows no
        // reminder, and a rule that corrects the choice does not start itself again.
        connect(combo(name), &QComboBox::activated, this,
                [this, name, rule] { guarded(name, [&] { (this->*rule)(); }); });
    };
    onChoice("cboConvertible", &VehicleOptionsDialog::convertibleChosen);
    onChoice("cboStreamlining", &VehicleOptionsDialog::streamliningChosen);
    onChoice("cboStealth", &VehicleOptionsDialog::stealthChosen);
    onChoice("cboOccupancy", &VehicleOptionsDialog::occupancyChosen);
    onChoice("cboNumShifts", &VehicleOptionsDialog::numShiftsChosen);
    onChoice("cboCategory", &VehicleOptionsDialog::categoryChosen);
    // Picking a shift count arrives through activated, typing one through textEdited. A text set
    // by code causes neither, so setNumShiftsText calls the rule itself.
    connect(combo("cboNumShifts")->lineEdit(), &QLineEdit::textEdited, this,
            [this] { guarded("cboNumShifts", [this] { numShiftsTextChanged(); }); });

    for (int i = 0; i < kCrewCounts; ++i) {
        // textChanged keeps the total in step with typed counts and with those the refresh sets.
        // textEdited marks the typed ones alone, and RefreshCrewAndStatus spares those.
        connect(edit(crewControl(i)), &QLineEdit::textChanged, this, [this] {
            markChanged();
            UpdateCrewTotal();
        });
        connect(edit(crewControl(i)), &QLineEdit::textEdited, this,
                [this, i] { m_typedCrew[static_cast<size_t>(i)] = true; });
    }
}

QWidget* VehicleOptionsDialog::control(std::string_view name) const {
    auto it = m_controls.find(name);
    // An unknown name gives null here, for callers that want to test for it.
    return it == m_controls.end() ? nullptr : it->second;
}

// For names that have to exist. The assertion is checked in debug builds and compiled out of
// release builds, so a new name must be filed in m_controls before it is used here.
QWidget* VehicleOptionsDialog::ctl(std::string_view name) const {
    QWidget* w = control(name);
    Q_ASSERT(w);
    return w;
}

// The cast gives null when the control is of another kind, so box, combo and edit may be asked
// only for names that were made as that kind.
QCheckBox* VehicleOptionsDialog::box(std::string_view name) const {
    return qobject_cast<QCheckBox*>(ctl(name));
}
QComboBox* VehicleOptionsDialog::combo(std::string_view name) const {
    return qobject_cast<QComboBox*>(ctl(name));
}
QLineEdit* VehicleOptionsDialog::edit(std::string_view name) const {
    return qobject_cast<QLineEdit*>(ctl(name));
}

QString VehicleOptionsDialog::statusText(int panel) const {
    // Panels are numbered from 1; a number outside the range gives an empty text.
    if (panel < 1 || panel > static_cast<int>(m_panels.size()))
        return {};
    return m_panels[static_cast<size_t>(panel - 1)]->text();
}

// ---- frame -------------------------------------------------------------------

void VehicleOptionsDialog::selectTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabPages.size()))
        return;
    // When the call does not come from the tab bar, the bar is moved here. Its signal is blocked
    // so that this does not lead back into the method.
    if (tabBar->currentIndex() != index) {
        const QSignalBlocker block(tabBar);
        tabBar->setCurrentIndex(index);
    }
    // Hidden pages are disabled as a whole, while each control keeps its own setting for when its
    // page is shown again.
    for (size_t i = 0; i < tabPages.size(); ++i)
        tabPages[i]->setEnabled(static_cast<int>(i) == index);
    m_pages->setCurrentIndex(index);
}

int VehicleOptionsDialog::selectedTab() const {
    return tabBar->currentIndex();
}

void VehicleOptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The load is queued so that the window is up before the values are read and any failure is
    // told over it. Showing the dialog again after a successful load reads nothing anew.
    if (!m_activated && !m_activating) {
        centreOnScreen();
        QTimer::singleShot(0, this, [this] { loadControls(); });
    }
}

// Sees events before the dialog and its controls do: true swallows an event, false lets the
// control have it. Key presses are tested for Ctrl+Tab first, then for Escape, and last against
// the typing filter of the box.
bool VehicleOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == imageFileList->viewport()) {
        imageListReleased();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
        // The remainder wraps round, so the last page is followed by the first.
        selectTab((selectedTab() + 1) % static_cast<int>(tabPages.size()));
        return true;
    }
    // Taken here and not left to QDialog, so that cancel can refuse it while the controls are
    // loading.
    if (key->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    auto it = m_filters.find(watched);
    if (it == m_filters.end())
        return false;
    char32_t typed = 0;
    if (key->key() == Qt::Key_Backspace) {
        typed = kBackspace;
    } else {
        // Keys without text, such as the arrows, and control characters, such as Ctrl+V, leave
        // typed at 0 and pass. What a paste puts in is filtered by the box's own signal or by
        // insertFromMimeData. Backspace has its own branch because its code, 8, lies below 0x20.
        const QList<uint> chars = key->text().toUcs4();
        if (!chars.isEmpty() && chars.front() >= 0x20 && chars.front() != 0x7F)
            typed = chars.front();
    }
    if (typed == 0)
        return false;
    // Comes before the check, so a key that is then refused counts as a change too.
    markChanged();
    std::string text;
    if (auto* e = qobject_cast<QLineEdit*>(watched))
        text = e->text().toStdString();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(watched))
        text = t->toPlainText().toStdString();
    // The filter judges the key against the box's whole text; a refused key returns true here and
    // goes no further.
    return !keyAccepted(it->second, text, typed);
}

void VehicleOptionsDialog::centreOnScreen() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The screen's left and top are added, so the dialog is centred on its own screen when there
    // are several. On a screen 1920 wide that starts at 0, a dialog 500 wide goes to x = 710.
    const QRect area = s->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void VehicleOptionsDialog::guarded(const char* name, const std::function<void()>& command) {
    // The warnings panel lies behind the modal dialog: the failure is also
    // told in a message box over it.
    int number = err::InvalidCall;
    std::string description;
    try {
        // Nothing is undone when the command throws: steps it has already taken stay. Callers that
        // must know whether it succeeded set a flag inside the command, as loadControls does.
        command();
        return;
    } catch (const Error& e) {
        number = e.number();
        description = e.description();
        AddWarning(1, std::string("Error in frmOptions.") + name + ":  " +
                          std::to_string(e.number()) + " " + e.description());
    } catch (const std::exception& e) {
        // A plain exception carries no error number, so the message box shows the InvalidCall set
        // above.
        description = e.what();
        AddWarning(1, std::string("Error in frmOptions.") + name + ":  " + e.what());
    }
    dialogs().messageBox("Error " + std::to_string(number) + ":  " + description, MsgButtons::Ok,
                         MsgIcon::Exclamation);
}

void VehicleOptionsDialog::message(const std::string& text) {
    dialogs().messageBox(text, MsgButtons::Ok, MsgIcon::None);
}

void VehicleOptionsDialog::recalc() {
    // A callback given to the constructor takes the place of the global recalculation.
    if (m_recalcAllStats)
        m_recalcAllStats();
    else
        RecalcAllStats();
}

// ---- activation --------------------------------------------------------------

void VehicleOptionsDialog::loadControls() {
    // Tested again because two show events may each have queued a load before the first one ran.
    if (m_activated || m_activating)
        return;
    m_activating = true;
    // guarded swallows the exception, so success is known only from the line after activate being
    // reached. Meanwhile m_activating holds off cancel and a second load; m_activated, which opens
    // Apply and Done, is set after a success alone.
    bool failed = true;
    guarded("Form_Activate", [&] {
        activate();
        failed = false;
    });
    m_activating = false;
    m_activated = !failed;
    // Half-loaded controls must never be applied: a failed opening closes.
    if (failed)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void VehicleOptionsDialog::activate() {
    Component& b = body();
    const int tl = b.get("TL").toInteger();
    centreOnScreen();
    enableByTechLevel(tl);

    // The order counts, because some controls are loaded from others: the sub-category list is
    // read for the category shown, and a recommended volume comes from the term shown.
    const std::vector<const OptionBinding*> order = loadOrder();
    for (const OptionBinding* binding : order) {
        switch (binding->load) {
        case 72:
            // The list is filled before its value is loaded, since filling it empties the text.
            // The sub-categories below follow the same order.
            LoadCategories();
            loadBinding(*binding, b);
            break;
        case 73:
            LoadSubCategories();
            loadBinding(*binding, b);
            break;
        case 76:
            // Has a loader of its own, because the label may name a picture only if its file could
            // be read.
            loadVehicleImage(b);
            break;
        default:
            loadBinding(*binding, b);
        }
        if (binding->load == 38) {
            // If the recommended box loads with the state it already had, no signal comes and
            // payloadClicked does not run. The two weight boxes are therefore set here in either
            // case.
            const bool editable = !box("chkRecommendedPayload")->isChecked();
            edit("txtPersonWeight")->setEnabled(editable);
            edit("txtCargoWeight")->setEnabled(editable);
        } else if (binding->load == 64) {
            // These boxes start unchecked, so one that stays unchecked has sent no signal; its
            // fields are switched off by hand.
            for (int i = 0; i < 3; ++i)
                if (!box("chkLevitation(" + std::to_string(i) + ")")->isChecked())
                    levitationClicked(i);
        }
    }
}

void VehicleOptionsDialog::enableByTechLevel(int tl) {
    // A control opens at its gate's level: with a level of 8, it is disabled at 7 and enabled at
    // 8.
    for (const TechLevelGate& g : techLevelGates())
        ctl(g.control)->setEnabled(tl >= g.level);
}

void VehicleOptionsDialog::loadBinding(const OptionBinding& b, Component& bd) {
    // Three cases return early, because their controls do not simply show a member: the pin, the
    // multihull options and a recommended volume. The rest are shown according to the kind of
    // control.
    if (b.as == WriteAs::Pin) {
        const PinState pin = pinFromMember(bd.get(b.member).toString());
        if (!pin.checked) {
            // The pin box still has its unchecked starting state and sends no signal, so
            // pinClicked does not do this.
            standardPinRadio->setEnabled(false);
            explosivePinRadio->setEnabled(false);
            return;
        }
        // Checking the box runs pinClicked, which enables both buttons and selects the standard
        // pin. The stored pin therefore has to be selected afterwards.
        box("chkPin")->setChecked(true);
        (pin.explosive ? explosivePinRadio : standardPinRadio)->setChecked(true);
        return;
    }
    if (b.as == WriteAs::Boolean || b.member.empty()) {
        // The three multihull options load as one step.
        if (b.control != "optCatamaran")
            return;
        // The binding of optCatamaran loads all three buttons. If the body holds both members as
        // true, Catamaran wins; if neither, the third button is selected.
        const char* selected = bd.get("Catamaran").toBool()  ? "optCatamaran"
                               : bd.get("Trimaran").toBool() ? "optTrimaran"
                                                             : "optNoCatorTri";
        control<QRadioButton>(selected)->setChecked(true);
        return;
    }
    if (b.control == "cboVolume" && box("chkRecommendedAccessSpace")->isChecked()) {
        // The stored volume is passed over here: the term decides, so its list has to be loaded by
        // now.
        setVolumeByTerm();
        combo("cboVolume")->setEnabled(false);
        return;
    }
    const Value value = bd.get(b.member);
    switch (b.kind) {
    case ControlKind::CheckBox:
        box(b.control)->setChecked(value.toBool());
        break;
    case ControlKind::FixedList:
        setEntry(b.control, value.toString());
        break;
    case ControlKind::EditableList:
        // Shifts need more than a new text: if the text differs from the one shown,
        // setNumShiftsText also writes them to the body and recalculates.
        if (b.control == "cboNumShifts")
            setNumShiftsText(qs(value.toString()));
        else
            combo(b.control)->setEditText(qs(value.toString()));
        break;
    case ControlKind::TextBox:
    case ControlKind::MultiLineText:
        setBoxText(b.control, value.toString());
        break;
    case ControlKind::Label:
        control<QLabel>(b.control)->setText(qs(value.toString()));
        break;
    case ControlKind::OptionButton:
        break;
    }
    // A recommended volume has returned above, so at this point the user may choose one.
    if (b.control == "cboVolume")
        combo("cboVolume")->setEnabled(true);
}

// Selects an entry by its exact text, letter case included. A text the list does not hold leaves
// it with no selection and is remembered in m_unlisted, from where collectWrites writes it back
// unchanged. A later match drops the remembered text.
void VehicleOptionsDialog::setEntry(std::string_view list, const std::string& entry) {
    QComboBox* c = combo(list);
    const int index = c->findText(qs(entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(index);
    if (index < 0)
        m_unlisted[std::string(list)] = entry;
    else
        m_unlisted.erase(std::string(list));
}

void VehicleOptionsDialog::setBoxText(std::string_view name, const std::string& text) {
    QWidget* w = ctl(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(qs(text));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        // setPlainText sends textChanged before it returns, so the flag has to stand around the
        // call. The single-line branch needs none, because its handler listens to textEdited.
        m_settingText = true;
        t->setPlainText(qs(text));
        m_settingText = false;
    }
}

std::string VehicleOptionsDialog::boxText(std::string_view name) const {
    QWidget* w = ctl(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().toStdString();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText().toStdString();
    return {};
}

// ---- writing ---------------------------------------------------------------

std::vector<MemberWrite> VehicleOptionsDialog::collectWrites(Component& bd) const {
    // Reads controls and members but changes nothing. Errors that come up while collecting
    // therefore leave the body as it was, and writeMembers gets the complete list to check before
    // the first write.
    std::vector<MemberWrite> writes;
    for (const OptionBinding& b : optionBindings()) {
        if (b.write == 0)
            continue;
        switch (b.as) {
        case WriteAs::Hull: {
            // The three hull boxes decide three members together, so the binding of chkSubmersible
            // adds all of them and the other hull bindings add none.
            if (b.control != "chkSubmersible")
                break;
            const QCheckBox* sealed = box("chksealed");
            // The hull page is often hidden when Apply is pressed, and isEnabled() would then call
            // the sealed box disabled. hullToWrite needs to know whether the box itself is locked.
            const HullMembers h =
                hullToWrite(box("chkSubmersible")->isChecked(), sealed->isChecked(),
                            ownEnabled(sealed), box("chkwaterproof")->isChecked());
            writes.push_back({"Submersible", Value(h.submersible)});
            writes.push_back({"Sealed", Value(h.sealed)});
            writes.push_back({"WaterProof", Value(h.waterProof)});
            break;
        }
        case WriteAs::Pin:
            writes.push_back({b.member, Value(pinToWrite(box(b.control)->isChecked(),
                                                         explosivePinRadio->isChecked()))});
            break;
        case WriteAs::State:
            // Such a member receives the number 1 or 0 as a 16-bit integer, not a Boolean.
            writes.push_back(
                {b.member, Value(static_cast<int16_t>(box(b.control)->isChecked() ? 1 : 0))});
            break;
        case WriteAs::Boolean:
            writes.push_back({b.member, Value(control<QRadioButton>(b.control)->isChecked())});
            break;
        case WriteAs::Entry: {
            const QComboBox* c = combo(b.control);
            auto unlisted = m_unlisted.find(b.control);
            std::string entry = c->currentText().toStdString();
            // No selection does not mean an empty value. The text remembered by setEntry is
            // written back or, without one, the member's present value, so applying does not blank
            // a member the list could not show.
            if (c->currentIndex() < 0)
                entry =
                    unlisted != m_unlisted.end() ? unlisted->second : bd.get(b.member).toString();
            writes.push_back({b.member, textForMember(bd, b.member, entry)});
            break;
        }
        case WriteAs::Text: {
            std::string text;
            if (b.kind == ControlKind::EditableList)
                text = combo(b.control)->currentText().toStdString();
            else
                text = boxText(b.control);
            writes.push_back({b.member, textForMember(bd, b.member, text)});
            break;
        }
        case WriteAs::Number: {
            const std::string text = b.kind == ControlKind::EditableList
                                         ? combo(b.control)->currentText().toStdString()
                                         : boxText(b.control);
            // Writes a number whatever the member's type, unlike the Text case, where
            // textForMember decides by the member.
            writes.push_back({b.member, Value(leadingNumber(text))});
            break;
        }
        case WriteAs::Caption: {
            const std::string caption = control<QLabel>(b.control)->text().toStdString();
            writes.push_back({b.member, textForMember(bd, b.member, caption)});
            break;
        }
        case WriteAs::ImageName: {
            const std::string caption = control<QLabel>(b.control)->text().toStdString();
            // The "no image" caption is meant for the user; the body gets an empty name for it.
            writes.push_back({b.member, Value(caption == kNoImage ? std::string() : caption)});
            break;
        }
        }
    }
    return writes;
}

void VehicleOptionsDialog::ApplyOptions() {
    // The changed mark is kept apart from the writes below: it decides whether the design is
    // reported as changed, while the members are written either way.
    if (m_changed) {
        if (m_markDesignChanged)
            m_markDesignChanged();
        m_changed = false;
    }
    Component& bd = body();
    // Throws at the first refused value, before anything is written. The typed marks then stay,
    // and the callers skip their recalculation.
    writeMembers(bd, collectWrites(bd));
    // The typed counts are in the body now, so the next refresh may replace them with the body's
    // values.
    m_typedCrew.fill(false);
}

void VehicleOptionsDialog::apply() {
    if (!m_activated)
        return;
    guarded("cmdApply_Click", [this] {
        // The recalculation works on the members just written, and the refresh shows its results,
        // so the three steps cannot change places.
        ApplyOptions();
        recalc();
        RefreshCrewAndStatus();
    });
}

void VehicleOptionsDialog::finish() {
    if (!m_activated)
        return;
    guarded("cmdDone_Click", [this] {
        // Checked on Done and not on Apply. The early return leaves the dialog open with nothing
        // written; a write that throws leaves it open too, as accept is reached last.
        if (flotationRefused(box("chkFloatation")->isChecked(), box("chkwaterproof")->isChecked(),
                             box("chksealed")->isChecked())) {
            message(kFlotationMessage);
            return;
        }
        ApplyOptions();
        recalc();
        accept();
    });
}

void VehicleOptionsDialog::cancel() {
    // A message box shown during loading runs its own event loop, which can deliver Escape or a
    // click to this point. Once loading is over, cancel closes without undoing anything already
    // written to the body.
    if (m_activating)
        return;
    reject();
}

// ---- hull, surface, stealth ----------------------------------------------------

void VehicleOptionsDialog::sealedClicked() {
    QCheckBox* waterproof = box("chkwaterproof");
    // The submersible box is asked too, because such a hull needs the waterproof box locked
    // whatever the sealed box says.
    if (box("chksealed")->isChecked() || box("chkSubmersible")->isChecked()) {
        waterproof->setChecked(true);
        waterproof->setEnabled(false);
    } else {
        // Unlocks the box but leaves its check mark, so the hull stays waterproof until the user
        // clears it.
        waterproof->setEnabled(true);
    }
}

void VehicleOptionsDialog::submersibleClicked(bool checked) {
    QCheckBox* waterproof = box("chkwaterproof");
    QCheckBox* sealed = box("chksealed");
    if (checked) {
        // Checking the sealed box also runs sealedClicked, which checks and locks the waterproof
        // box in the same way, so the two rules agree.
        waterproof->setChecked(true);
        sealed->setChecked(true);
        waterproof->setEnabled(false);
        sealed->setEnabled(false);
    } else {
        waterproof->setEnabled(true);
        sealed->setEnabled(true);
        // The sealed box keeps the check mark it got from the submersible option, and a sealed
        // hull is waterproof. Unchecking "submersible" therefore frees the sealed box alone, and
        // the waterproof box follows once that is cleared.
        if (sealed->isChecked())
            waterproof->setEnabled(false);
    }
}

void VehicleOptionsDialog::submarineClicked(bool checked) {
    QComboBox* lines = combo("cboLines");
    // Also reached when a refusal below unchecks the box again: its signal leads back here, and
    // the lines list ends up enabled.
    if (!checked) {
        lines->setEnabled(true);
        return;
    }
    switch (submarineLinesChecked(box("chkSubmersible")->isChecked(),
                                  lines->currentText().toStdString())) {
    case SubmarineLinesOutcome::Accepted:
        lines->setEnabled(false);
        break;
    case SubmarineLinesOutcome::HydroLinesNotNone:
        message(kHydroLinesMessage);
        box("chkSubmarine")->setChecked(false);
        break;
    case SubmarineLinesOutcome::NoSubmersibleHull:
        message(kSubmarineNeedsSubmersibleMessage);
        box("chkSubmarine")->setChecked(false);
        break;
    }
}

void VehicleOptionsDialog::pinClicked(bool checked) {
    standardPinRadio->setEnabled(checked);
    explosivePinRadio->setEnabled(checked);
    if (checked) {
        standardPinRadio->setChecked(true);
        return;
    }
    QButtonGroup* group = standardPinRadio->group();
    // An exclusive group does not let its checked button be cleared. Exclusivity is lifted while
    // both are cleared, so that no pin stays selected behind an unchecked box, and is then
    // restored for the next choice.
    group->setExclusive(false);
    standardPinRadio->setChecked(false);
    explosivePinRadio->setChecked(false);
    group->setExclusive(true);
}

void VehicleOptionsDialog::convertibleChosen() {
    // This is a reminder and no refusal: the chosen top stays selected.
    if (auto reminder = convertibleReminder(combo("cboConvertible")->currentText().toStdString()))
        message(*reminder);
}

void VehicleOptionsDialog::streamliningChosen() {
    QComboBox* list = combo("cboStreamlining");
    // The lifting body flag comes from the design's body, not from a control of this form.
    if (!streamliningRefused(body().get("liftingbody").toBool(), list->currentText().toStdString()))
        return;
    message(kLiftingBodyMessage);
    // The list has to hold this entry: findText gives -1 otherwise, and the list would show no
    // choice.
    list->setCurrentIndex(list->findText(QString::fromLatin1(kLiftingBodyStreamlining)));
}

void VehicleOptionsDialog::stealthChosen() {
    QComboBox* list = combo("cboStealth");
    if (list->currentText() != QLatin1String("radical"))
        return;
    // Each reason gets a message box of its own. The list goes back to its first entry after the
    // first one, and further rounds set the same entry again; with no messages "radical" stays
    // chosen.
    for (const std::string& text : radicalStealthMessages(designEngine().components())) {
        message(text);
        list->setCurrentIndex(0);
    }
}

void VehicleOptionsDialog::levitationClicked(int index) {
    // Builds names such as "txtLevitation(2)" from the index. The cost box and the list follow
    // their check box, and index 0 is left out for the list because it has none.
    const std::string i = std::to_string(index);
    const bool on = box("chkLevitation(" + i + ")")->isChecked();
    ctl("txtLevitation(" + i + ")")->setEnabled(on);
    if (index > 0)
        ctl("cboLevitation(" + i + ")")->setEnabled(on);
}

void VehicleOptionsDialog::resetLevitationDefaults() {
    // Called by hand, since setText and setCurrentIndex send neither textEdited nor activated, the
    // signals that would mark these controls as changed.
    markChanged();
    setBoxText("txtLevitation(0)", kLevitationDefaults.magicEnergy);
    setBoxText("txtLevitation(1)", kLevitationDefaults.antigravityCost);
    setEntry("cboLevitation(1)", kLevitationDefaults.antigravityUse);
    setBoxText("txtLevitation(2)", kLevitationDefaults.superscienceCost);
    setEntry("cboLevitation(2)", kLevitationDefaults.superscienceUse);
}

// ---- crew, payload, access space -------------------------------------------

void VehicleOptionsDialog::UpdateCrewTotal() {
    // Adds up what the boxes show, counts not yet applied included, and not what the body holds.
    std::vector<std::string> counts;
    for (int i = 0; i < kCrewCounts; ++i)
        counts.push_back(edit(crewControl(i))->text().toStdString());
    control<QLabel>("lblTotal")->setText(qs(std::to_string(crewTotal(counts))));
}

void VehicleOptionsDialog::RefreshCrewAndStatus() {
    // Brings the crew boxes, the total and the status panels in line with the body after a
    // recalculation. Callers run it last, when the body holds the new results.
    Component& bd = body();
    bool keptTyped = false;
    for (int i = 0; i < kCrewCounts; ++i) {
        QLineEdit* count = edit(crewControl(i));
        // A count typed and not applied yet stays while its box can be edited.
        const auto index = static_cast<size_t>(i);
        if (m_typedCrew[index] && ownEnabled(count)) {
            keptTyped = true;
            continue;
        }
        // Reached for untyped counts and for typed ones whose box has been locked since; a lock
        // means the body's value applies, so the typed mark is dropped.
        m_typedCrew[index] = false;
        // setText sends textChanged, which updates the total from the boxes, but no textEdited, so
        // the count is not marked as typed.
        count->setText(qs(bd.get(crewCounts()[index].member).toString()));
    }
    // The body's total does not know the typed counts that were kept, so in that case the boxes
    // are added up.
    if (keptTyped)
        UpdateCrewTotal();
    else
        control<QLabel>("lblTotal")->setText(qs(bd.get("TotalNumberCrewPassengers").toString()));
    const std::array<std::string, 3> panels = statusPanels(bd);
    for (size_t i = 0; i < panels.size(); ++i)
        m_panels[i]->setText(qs(panels[i]));
}

// When checked, the engine works out the crew directly in the body, and the crew boxes are locked
// except the user-defined one. When unchecked, the shifts go back to 1 and the boxes open for
// typing. The passenger boxes keep their state in both cases.
void VehicleOptionsDialog::recommendedCrewClicked(bool checked) {
    QComboBox* shifts = combo("cboNumShifts");
    if (checked) {
        const std::vector<Value> before = crewMembers(body());
        designEngine().RecalculateRecommendedCrew();
        // Cancel keeps the recomputed crew: a change is a change of the design.
        if (crewMembers(body()) != before)
            designChangedAtOnce();
        shifts->setEnabled(true);
        for (int i = 0; i < kFirstPassenger; ++i)
            if (i != kUserDefinedCrew)
                edit(crewControl(i))->setEnabled(false);
    } else {
        // If another number was shown, this writes 1 to the body and recalculates at once, before
        // the list is locked.
        setNumShiftsText(QStringLiteral("1"));
        shifts->setEnabled(false);
        for (int i = 0; i < kFirstPassenger; ++i)
            edit(crewControl(i))->setEnabled(true);
    }
    // Has to follow the enabling and locking above: a typed count is kept only while its box is
    // editable, so a box just locked now shows the recommended number.
    RefreshCrewAndStatus();
}

void VehicleOptionsDialog::setNumShiftsText(const QString& text) {
    QComboBox* shifts = combo("cboNumShifts");
    // Loading a value that is already shown, such as the starting "1", returns here without a
    // write or a recalculation.
    if (shifts->currentText() == text)
        return;
    shifts->setEditText(text);
    numShiftsTextChanged();
}

void VehicleOptionsDialog::numShiftsTextChanged() {
    // Runs for each edit of the number, so every keystroke writes the shifts, recalculates and
    // refreshes, in that order.
    markChanged();
    writeShifts();
    recalc();
    RefreshCrewAndStatus();
}

void VehicleOptionsDialog::numShiftsChosen() {
    // The same steps as for a typed number, reached by picking an entry of the list.
    markChanged();
    writeShifts();
    recalc();
    RefreshCrewAndStatus();
}

void VehicleOptionsDialog::writeShifts() {
    // The recalculation counts the shifts the body holds.
    writeAtOnce("numshifts",
                Value(leadingNumber(combo("cboNumShifts")->currentText().toStdString())));
}

void VehicleOptionsDialog::writeAtOnce(std::string_view member, const Value& value) {
    Component& bd = body();
    // The old value is taken before the write and compared with the member read back after it, so
    // writing what the member already holds does not mark the design as changed.
    const Value before = bd.get(member);
    bd.set(member, value);
    // Cancel does not take it back: a change is a change of the design.
    if (!(bd.get(member) == before))
        designChangedAtOnce();
}

void VehicleOptionsDialog::designChangedAtOnce() {
    // Goes straight to the callback, whereas m_changed reaches it only through ApplyOptions, which
    // a cancelled dialog does not run.
    if (m_markDesignChanged)
        m_markDesignChanged();
}

void VehicleOptionsDialog::setVolumeByTerm() {
    setEntry("cboVolume",
             recommendedAccessVolume(combo("cboOccupancy")->currentText().toStdString()));
}

void VehicleOptionsDialog::occupancyChosen() {
    // The term matters to the volume only while the recommendation is on; a volume chosen by hand
    // stays.
    if (box("chkRecommendedAccessSpace")->isChecked())
        setVolumeByTerm();
}

void VehicleOptionsDialog::accessSpaceClicked(bool checked) {
    if (checked)
        setVolumeByTerm();
    // Unchecking leaves the recommended volume selected and lets the user change it from there.
    combo("cboVolume")->setEnabled(!checked);
}

void VehicleOptionsDialog::payloadClicked(bool checked) {
    // Checking replaces both weights with 200 and 20 and locks the boxes. Unchecking unlocks them
    // but does not bring the former weights back.
    if (checked) {
        setBoxText("txtPersonWeight", kRecommendedPersonWeight);
        setBoxText("txtCargoWeight", kRecommendedCargoWeight);
    }
    edit("txtPersonWeight")->setEnabled(!checked);
    edit("txtCargoWeight")->setEnabled(!checked);
}

// ---- categories and author -----------------------------------------------------

void VehicleOptionsDialog::LoadCategories() {
    QComboBox* list = combo("cboCategory");
    list->clear();
    list->setEditText(QString());
    for (const std::string& name : readCategories(categoriesFilePath()))
        list->addItem(qs(name));
    // The first name added became the selection, so it is taken back; loadBinding sets the
    // design's own category afterwards.
    list->setCurrentIndex(-1);
}

void VehicleOptionsDialog::LoadSubCategories() {
    QComboBox* list = combo("cboSubCategory");
    list->clear();
    // The category is matched exactly as shown, so one typed in another letter case finds no
    // sub-categories.
    const SubCategoryRead read =
        readSubCategories(categoriesFilePath(), combo("cboCategory")->currentText().toStdString());
    for (const std::string& name : read.names)
        list->addItem(qs(name));
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    // Names read before the failure are already in the list. The failure is noted as a warning
    // without a message box, and the dialog goes on.
    if (read.failure)
        AddWarning(1, "Err in LoadSubCategories: " + read.failure->description());
}

void VehicleOptionsDialog::categoryChosen() {
    markChanged();
    // Empties the sub-category as well, since the old one belonged to the previous category.
    LoadSubCategories();
}

void VehicleOptionsDialog::saveAuthorDefaults() {
    markChanged();
    // Takes the boxes as they stand, applied or not. The settings change at once, and Cancel does
    // not put the old ones back.
    ProgramSettings& s = Settings();
    s.AuthorName = boxText("txtAuthor");
    s.AuthorEmail = boxText("txtEmail");
    s.AuthorURL = boxText("txtURL");
    s.AuthorHeader = boxText("txtHeader");
    s.AuthorFooter = boxText("txtFooter");
}

void VehicleOptionsDialog::loadAuthorDefaults() {
    markChanged();
    // Fills the boxes only; the design receives these texts with the next Apply or Done.
    const ProgramSettings& s = Settings();
    setBoxText("txtAuthor", s.AuthorName);
    setBoxText("txtEmail", s.AuthorEmail);
    setBoxText("txtURL", s.AuthorURL);
    setBoxText("txtHeader", s.AuthorHeader);
    setBoxText("txtFooter", s.AuthorFooter);
}

// ---- the picture -----------------------------------------------------------------

void VehicleOptionsDialog::setVehicleImageName(const std::string& name) {
    // Label and body change together here: an empty name shows the "no image" text and stores an
    // empty member.
    control<QLabel>("lblVehicleImageFileName")->setText(qs(name.empty() ? kNoImage : name));
    writeAtOnce("VehicleImageFileName", Value(name));
}

void VehicleOptionsDialog::hidePicture() {
    vehicleImagePreview->hide();
    vehicleImagePreview->clear();
}

QImage VehicleOptionsDialog::readPicture(const std::string& file) {
    QImageReader reader(qs(file));
    QImage image = reader.read();
    // A missing or damaged file and an unknown format all end in a null image. The error goes to
    // guarded when the user picks a file, and is swallowed when the design's own picture is
    // loaded.
    if (image.isNull())
        throw Error(481, "Invalid picture");
    return image;
}

void VehicleOptionsDialog::showPicture(const QImage& image) {
    vehicleImagePreview->setPixmap(QPixmap::fromImage(image));
    // The label takes the picture's own size, so it is drawn without scaling.
    vehicleImagePreview->setFixedSize(image.size());
    vehicleImagePreview->show();
}

// Finds the file for a stored name: first under the exact name, then as the first file in name
// order that matches regardless of case, so "CAR.jpg" finds "car.jpg". An empty name, one with a
// slash or backslash, and "." or ".." find nothing.
std::optional<std::string> VehicleOptionsDialog::pictureFile(const std::string& name) {
    // The body names a file of the images folder, never a path.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == "..")
        return std::nullopt;
    const std::string folder = imagesFolderPath();
    // With an error code passed in, a failed lookup counts as "not a file" and does not throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder + "/" + name, ec))
        return folder + "/" + name;
    // Names stored on a system that ignores letter case still find their file.
    const QString wanted = qs(name);
    for (const QString& file : QDir(qs(folder)).entryList(QDir::Files, QDir::Name))
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder + "/" + file.toStdString();
    return std::nullopt;
}

void VehicleOptionsDialog::closeImageList() {
    // List and button caption change together, because selectImage tells from the caption whether
    // the list is open.
    imageFileList->hide();
    selectImageButton->setText(QString::fromLatin1(kSelectImageCaption));
}

void VehicleOptionsDialog::selectImage() {
    markChanged();
    // The button has two meanings, told apart by its caption. With the list open it cancels the
    // picture: the name is cleared in the body at once, not just in the label.
    if (selectImageButton->text() == QLatin1String(kCancelImageCaption)) {
        closeImageList();
        setVehicleImageName({});
        hidePicture();
        return;
    }
    const std::filesystem::path folder = imagesFolderPath();
    std::error_code ec;
    // A folder that cannot be made is not reported, as the error stays in ec; the list then simply
    // has no entries.
    if (!std::filesystem::is_directory(folder, ec))
        std::filesystem::create_directories(folder, ec);
    {
        // Clearing the list would otherwise send currentRowChanged with no row, and imageChosen
        // would take that as a wish to remove the picture.
        const QSignalBlocker block(imageFileList);
        imageFileList->clear();
        const QStringList files =
            QDir(qs(folder.string()))
                .entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& file : files)
            if (offeredPictureName(file))
                imageFileList->addItem(file);
        // With no current row, a click on any file, the first one included, is a change of row and
        // so reaches imageChosen.
        imageFileList->setCurrentRow(-1);
        imageFileList->clearSelection();
    }
    imageFileList->show();
    // The list shares its cell with the preview and has to lie above it.
    imageFileList->raise();
    selectImageButton->setText(QString::fromLatin1(kCancelImageCaption));
}

void VehicleOptionsDialog::imageChosen() {
    guarded("fileImages_Click", [this] {
        markChanged();
        const QListWidgetItem* item = imageFileList->currentItem();
        // A change to no row removes the picture, in the body as well as on the form.
        if (!item) {
            setVehicleImageName({});
            hidePicture();
            return;
        }
        const std::string name = item->text().toStdString();
        // A message box would take the release of the mouse button that
        // closes the list, so the list closes here, whatever follows.
        closeImageList();
        // If this throws, guarded reports it and the former name and preview stay as they were.
        const QImage image = readPicture(imagesFolderPath() + "/" + name);
        if (pictureSizeAccepted(image.width(), image.height())) {
            showPicture(image);
            setVehicleImageName(name);
            return;
        }
        // A picture of the wrong size also removes the one chosen before it: the preview is hidden
        // and the stored name cleared.
        hidePicture();
        message(kImageResolutionMessage);
        setVehicleImageName({});
    });
}

void VehicleOptionsDialog::imageListReleased() {
    // A click beside the file names may change no row, and then this release is what closes the
    // list. After imageChosen has closed it, the second call changes nothing.
    closeImageList();
}

void VehicleOptionsDialog::loadVehicleImage(Component& bd) {
    // A picture that cannot be shown keeps its name in the body: only Apply
    // or Done writes the label back.
    const std::string name = bd.get("VehicleImageFileName").toString();
    // Preview and label start out as "no picture", so each way out below leaves the two in
    // agreement.
    hidePicture();
    auto* label = control<QLabel>("lblVehicleImageFileName");
    label->setText(QString::fromLatin1(kNoImage));
    const std::optional<std::string> file = pictureFile(name);
    if (!file)
        return;
    try {
        showPicture(readPicture(*file));
        // Set only after the picture has been read and shown, so a failed read keeps the "no
        // image" text.
        label->setText(qs(name));
    } catch (const Error&) {
        // Shown as no picture, as a missing file is.
    }
}

} // namespace corvanta
