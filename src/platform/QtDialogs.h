#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace corvanta {

// Dialogs shown with Qt Widgets: message boxes, the input box and the file
// dialogs, all modal to the parent widget (the main window once it exists).
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent);
    QWidget* parentWidget() const;

    MsgResult messageBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None, const std::string& title = {}) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title = {},
                                        const std::string& defaultText = {}) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

    // The classic filter as Qt name filters, "Description (*.a *.b)" each;
    // "*.*" becomes "*" so that it matches files without an extension too.
    static QStringList nameFilters(const std::string& filter);

    // UTF-8 text with CR LF (or lone CR) line breaks turned into "\n".
    static QString displayText(const std::string& text);

private:
    std::optional<std::string> showFileDialog(const FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
};

} // namespace corvanta
