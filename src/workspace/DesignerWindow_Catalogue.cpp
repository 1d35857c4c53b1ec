// The catalogue: the category and sub-category boxes and the list of
// components they show.

#include "DesignerWindow.h"
#include "ImageLists.h"
#include "common/AppPath.h"
#include "common/Error.h"
#include "files/Catalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>

namespace corvanta {

namespace {
// Fills the catalogue's list from the category and sub-category boxes. A chosen category has its
// sub-categories read from disk and the first one listed at once, while a chosen sub-category goes
// straight to the listing. Both paths end in FillComponentList, which replaces the whole list and
// keeps each entry's key and tag in the item's data under two roles. An Error while a category is
// handled becomes a warning, whereas a failed sub-category listing stays silent.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
} // namespace

// setCurrentIndex emits no change signal when the box already stands at 0, so the refill is called
// directly and happens either way.
void DesignerWindow::FillListViewDefaults() {
    categoryCombo->setCurrentIndex(0);
    categoryChosen();
}

void DesignerWindow::FillComponentList(const QString& subCategory) {
    catalogueList->clear();
    std::vector<CatalogEntry> entries;
    // Shared by the success and failure paths: it reads entries by reference, so it shows whatever
    // was appended by the time it is called.
    auto show = [&] {
        for (const CatalogEntry& e : entries) {
            auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(e.text)});
            item->setIcon(0, ImageLists::componentIcon(e.image));
            item->setData(0, kKeyRole, QString::fromStdString(e.key));
            item->setData(0, kTagRole, QString::fromStdString(e.tag));
            catalogueList->addTopLevelItem(item);
        }
        catalogueList->resizeColumnToContents(0);
    };
    try {
        appendCatalogueEntries(AppPath(), subCategory.toStdString(), entries);
    } catch (...) {
        show(); // what was listed before the failure stays
        throw;
    }
    show();
}

void DesignerWindow::categoryChosen() {
    QCoreApplication::processEvents();
    subCategoryCombo->clear();
    QDir::setCurrent(QString::fromStdString(AppPath()));
    const std::string category = categoryCombo->currentText().toStdString();
    try {
        std::vector<std::string> subs;
        try {
            subs = readSubCategoryList(categoryListPath(AppPath(), category));
        } catch (const Error& e) {
            if (e.number() == err::FileNotFound) {
                AddWarning(1, "Can't find " + category + " listing");
                return;
            }
            throw;
        }
        {
            // Adding the first item to an empty box changes its current index. With the signals
            // blocked, the listing is filled once, by the call below.
            QSignalBlocker quiet(subCategoryCombo);
            for (const std::string& s : subs)
                subCategoryCombo->addItem(QString::fromStdString(s));
            subCategoryCombo->setCurrentIndex(subs.empty() ? -1 : 0);
        }
        // A category without sub-categories must not leave another category's components in the
        // list.
        if (subs.empty()) {
            catalogueList->clear();
            return;
        }
        try {
            FillComponentList(QString::fromStdString(subs.front()));
        } catch (const Error& e) {
            if (e.number() == err::FileNotFound) {
                AddWarning(1, "Can't find " + subCategoryCombo->currentText().toStdString() +
                                  " listing");
                return;
            }
            throw;
        }
        SetComboDropHeight(subCategoryCombo);
    } catch (const Error& e) {
        AddWarning(1, "Err in combo2_click: " + e.description());
    }
}

void DesignerWindow::subCategoryChosen() {
    if (subCategoryCombo->currentText().isEmpty())
        return;
    try {
        FillComponentList(subCategoryCombo->currentText());
    } catch (const std::exception&) {
        // A failed listing keeps what it listed; nothing is reported.
    }
}

// An empty box still asks for one row, so the limit never falls to 0.
void DesignerWindow::SetComboDropHeight(QComboBox* box) {
    // The drop-down list shows every entry without a scroll bar.
    box->setMaxVisibleItems(std::max(1, box->count()));
}

} // namespace corvanta
