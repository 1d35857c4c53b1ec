#pragma once

#include <string>
#include <vector>

namespace corvanta {

// One e-mail as the publish command sends it.
struct MailAttachment {
    std::string name; // the file name the recipient sees
    std::string path; // the file sent
};

struct MailMessage {
    std::string recipient;
    std::string subject;
    std::string noteText;
    bool returnReceipt = false;
    std::string receiptTo; // where a receipt goes; "" leaves it to the mail system
    std::vector<MailAttachment> attachments;
};

// The message as standard MIME text (headers, the note, each attachment in
// base64). Header values lose their line breaks, so no text of the design
// can add headers. Throws corvanta::Error when an attachment cannot be read.
std::string buildMimeMessage(const MailMessage& message, const std::string& boundary);

std::string base64(const std::string& bytes);

} // namespace corvanta
