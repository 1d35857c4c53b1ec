// The floor of the start-up benchmark: a bare Qt main window with the
// program's menus (the same entries, shortcuts and hidden recent-file
// places) and its toolbar (the same buttons, drop-down menus and separators,
// each button with a picture at 16, 24 and 32 pixels), at the size the
// program opens with, from the process start to its first paint. It links
// nothing but Qt Widgets.

#include "FirstPaint.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>
#include <utility>

namespace {

// One menu line. The shortcut defaults to an empty string and must not be null, since addEntries
// reads its first character; so {"E&xit"} is an entry without a shortcut and {nullptr} alone is a
// separator.
struct Entry {
    const char* caption; // nullptr: a separator
    const char* shortcut = "";
};

// Appends to the end of the menu, so the order of the calls, and of the addMenu and addAction
// calls between them, is the order the user sees.
void addEntries(QMenu* menu, std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
        if (!e.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(e.caption);
        if (*e.shortcut)
            a->setShortcut(QKeySequence(e.shortcut));
    }
}

// The hue moves 30 degrees per index: 1 gives 30, 10 gives 300. Indexes less than 12 apart differ
// in hue; 12 wraps round to 0. Pixmaps need the QApplication, so it must exist before this is
// called.
QIcon picture(int index) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(QColor::fromHsv(index * 30 % 360, 160, 200));
        icon.addPixmap(pm);
    }
    return icon;
}

void buildMenus(QMainWindow& w) {
    QMenu* file = w.menuBar()->addMenu("&File");
    addEntries(file->addMenu("&New"), {{"Vehicle", "Ctrl+N"},
                                       {"Battlesuit - Form Fitting "},
                                       {"Battlesuit - Pilot in Body"},
                                       {"Battlesuit - Pilot in Turret"}});
    addEntries(
        file,
        {{"&Open", "Ctrl+O"}, {nullptr}, {"&Save", "Ctrl+S"}, {"Save &As", "F12"}, {nullptr}});
    addEntries(file->addMenu("&Export"), {{"&Text File (slimline)", "Ctrl+T"},
                                          {"Te&xt File (classic)"},
                                          {"&HTML (Tables)", "Ctrl+H"},
                                          {"HT&ML (classic)"}});
    // Separator and places are created but hidden: they cost their actions without showing. The
    // visible separator before Exit is one of its own.
    file->addSeparator()->setVisible(false);
    for (int i = 1; i <= 5; ++i)
        file->addAction(QString())->setVisible(false);
    addEntries(file, {{nullptr}, {"E&xit"}});
    addEntries(w.menuBar()->addMenu("&Vehicle"), {{"&Options", "Ctrl+I"},
                                                  {"&Performance Profiles", "Ctrl+P"},
                                                  {"Power &System Profiles", "Ctrl+R"},
                                                  {"&Fuel Using Systems", "Ctrl+F"},
                                                  {"&Weapon Links", "Ctrl+W"}});
    QMenu* tools = w.menuBar()->addMenu("&Tools");
    addEntries(tools, {{"&Design Check", "F1"}, {"&Configure"}});
    // Added directly because addEntries hands back no action to make checkable.
    tools->addAction("&Use Surface Area Table")->setCheckable(true);
    addEntries(tools, {{nullptr},
                       {"Recalc All Stats", "F5"},
                       {"C&lear Warning Panel Messages", "F6"},
                       {nullptr},
                       {"&Publish Vehicle"}});
    addEntries(w.menuBar()->addMenu("&Help"), {{"&About"}, {"&Version"}});
}

void buildToolbar(QMainWindow& w) {
    QToolBar* bar = w.addToolBar("commands");
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    // The first number picks the hue and also which button is checkable or has a menu; 0 marks a
    // separator, whose null tip is never used.
    const std::pair<int, const char*> buttons[] = {
        {1, "New Vehicle"},
        {2, "Open"},
        {3, "Save"},
        {0, nullptr},
        {5, "Export"},
        {0, nullptr},
        {7, "Vehicle Settings"},
        {0, nullptr},
        {9, "Use Surface Area Table"},
        {0, nullptr},
        {10, "Publish Vehicle to Internet!"},
    };
    for (const auto& [image, tip] : buttons) {
        if (image == 0) {
            bar->addSeparator();
            continue;
        }
        auto* button = new QToolButton(bar);
        button->setIcon(picture(image));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        button->setCheckable(image == 9);
        if (image == 1 || image == 5) {
            auto* menu = new QMenu(button);
            // No shortcuts here: File, New already holds Ctrl+N, and Qt treats one key sequence on
            // two actions of a window as ambiguous.
            if (image == 1)
                addEntries(menu, {{"Vehicle"},
                                  {"Battlesuit - Form Fitting"},
                                  {"Battlesuit - Pilot in Body"},
                                  {"Battlesuit - Pilot in Turret"}});
            else
                addEntries(menu, {{"Text"}, {"HTML (classic)"}});
            button->setMenu(menu);
            // Only the arrow beside the button opens the menu; the button itself can still be
            // clicked.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        bar->addWidget(button);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Needs the application, on which it installs its event filter, and must come before show() so
    // that no paint is missed.
    corvanta::bench::FirstPaint firstPaint;
    QApplication::setApplicationName("Corvanta");
    QMainWindow window;
    buildMenus(window);
    buildToolbar(window);
    // The size the program opens with when the settings hold none.
    window.resize(9720 / 15, 7890 / 15);
    // Shown last, at 648 by 526, so the first paint already includes the menus and the toolbar.
    window.show();
    // Ends the process from inside, so the destructors of window and app do not run; the exit code
    // is 0 once painted, or 1 if the event loop ended without a paint.
    firstPaint.endAfterFirstPaint();
}
