#pragma once

#include <QDialog>

class QLabel;
class QFrame;

namespace corvanta {

// The about box: the product name with its version and the credits.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QString Tag;
    QFrame* Frame3 = nullptr;
    QLabel* Label2 = nullptr;  // the title
    QLabel* Label19 = nullptr; // the close mark "X"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvanta
