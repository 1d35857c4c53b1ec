#pragma once

// A design on the program's engine with a body, scripted answers for every
// message and input box and a record of the warnings, for the power, fuel
// and weapon-link dialogs.

#include "DesignDialogFixture.h"
#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"
#include "platform/ScriptedDialogs.h"
#include "stats/AssignmentDialog.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvanta::testing {

using Texts = std::vector<std::string>;

// The standard kinds, plus kinds the standard table leaves out around the
// weapon range, so that the weapon filter can be seen at its edges.
inline const KindTable& assignmentKinds() {
    static const KindTable* table = [] {
        auto* t = new KindTable;
        registerAllKinds(*t);
        for (int16_t code : {int16_t(163), int16_t(167), int16_t(176)})
            if (!t->find(code))
                t->kind(code, "test kind " + std::to_string(code));
        t->finish();
        return t;
    }();
    return *table;
}

class AssignmentDialogFixture : public DesignDialogFixture<assignmentKinds> {
protected:
    using Base = DesignDialogFixture<assignmentKinds>;
    using Base::add;
    using Base::body;
    using Base::engine;
    using Base::item;

    // Writes a member directly, read-only figures included, without any
    // recalculation.
    static void store(Component& c, const std::string& name, const Value& v) {
        const int idx = c.kind().findMember(name);
        ASSERT_GE(idx, 0) << name;
        c.store(idx, v.convertTo(c.kind().members[static_cast<size_t>(idx)].type));
    }
    static StringArray keysOf(const std::string& key, const char* method) {
        return item(key).call(method).toArray();
    }

    // Column `column` of every row of a list, in list order.
    static Texts column(const QTreeWidget* list, int column = 0) {
        Texts out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(list->topLevelItem(i)->text(column).toStdString());
        return out;
    }
    // Every column of the row under key.
    static Texts rowOf(const QTreeWidget* list, const std::string& key) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            if (AssignmentDialog::keyOf(row) == key) {
                Texts out;
                for (int c = 0; c < list->columnCount(); ++c)
                    out.push_back(row->text(c).toStdString());
                return out;
            }
        }
        ADD_FAILURE() << "no row " << key;
        return {};
    }
    static Texts headers(const QTreeWidget* list) {
        Texts out;
        for (int c = 0; c < list->columnCount(); ++c)
            out.push_back(list->headerItem()->text(c).toStdString());
        return out;
    }
    static Texts selectedKeys(const QTreeWidget* list) {
        Texts out;
        for (const QTreeWidgetItem* i : list->selectedItems())
            out.push_back(AssignmentDialog::keyOf(i));
        return out;
    }

    // The key of a list's current row, the one the next key acts on; "" for
    // none.
    static std::string currentRow(const QTreeWidget* list) {
        return AssignmentDialog::keyOf(list->currentItem());
    }

    // The ways a dialog can be closed.
    enum class Closer { Esc, CloseBox };
    static void close(QDialog& dialog, Closer how, QWidget* focus) {
        if (how == Closer::Esc)
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            dialog.close();
        QApplication::processEvents();
    }

    int changedFlagSet = 0;
};

} // namespace corvanta::testing
