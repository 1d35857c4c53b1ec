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
    // Where a receipt goes; "" lets the mail session use the address it sends
    // the message as.
    std::string receiptTo;
    std::vector<MailAttachment> attachments;
};

// The failure of a message with an address longer than any header line may
// be (998 characters): an address cannot be folded.
constexpr int kMailInvalidRecipients = 32025;

// The message as standard MIME text (headers, the note, each attachment in
// base64). Header values lose their line breaks, so no text of the design
// can add headers. Header fields are folded so that no line exceeds 998
// characters and lines keep to 78 where they can: at blanks, or, for a
// subject that cannot be, in encoded words (RFC 2047), which also carry text
// outside ASCII; long or non-ASCII attachment names go as RFC 2231
// parameters and encoded words. A reader unfolding and decoding the headers
// gets the texts given. Throws corvanta::Error when an attachment cannot be
// read, and kMailInvalidRecipients for an address no line can hold.
std::string buildMimeMessage(const MailMessage& message, const std::string& boundary);

// The one address `text` holds, without the blanks around it; "" when it
// holds none or a list of several (separated by ",", ";" or blanks).
std::string singleMailAddress(const std::string& text);

std::string base64(const std::string& bytes);

} // namespace corvanta
