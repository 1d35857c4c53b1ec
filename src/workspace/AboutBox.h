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
    QFrame* creditsFrame = nullptr;
    QLabel* titleLabel = nullptr; // the title
    QLabel* closeMark = nullptr;  // the close mark "X"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvanta
