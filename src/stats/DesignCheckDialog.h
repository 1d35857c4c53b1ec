#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace corvanta {

// The design-check report: runs the checks on designEngine()'s design once,
// when it is made, and shows their findings (or that there are none). It
// recalculates and changes nothing. Esc closes it.
//
// From the main window:
//     DesignCheckDialog check(this);
//     check.exec();
class DesignCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignCheckDialog(QWidget* parent = nullptr);

    // The report as the checks wrote it, findings separated by CR LF CR LF.
    const std::string& report() const { return m_report; }

    QPlainTextEdit* reportView = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::string m_report;
};

} // namespace corvanta
