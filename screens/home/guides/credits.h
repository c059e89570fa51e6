#pragma once

#include <QString>

namespace velari::screens {

struct CreditLink {
    QString label; // the service's name, " — " and a short form of the address
    QString url;
};

// Who the application and its guides are credited to: shown by the about
// card of the settings and by the guides' author cards.
struct CreditData {
    QString name;
    QString initial; // the author card's avatar letter
    QString description; // one line
    QString about; // the about card's paragraph and the author card's note
    QString guidesCreditLine;
    CreditLink portfolio;
    CreditLink profile;
};

// Read once from the compiled-in credits file.
[[nodiscard]] const CreditData& creditData();

// The four lines "Copy about text" puts on the clipboard.
[[nodiscard]] QString aboutCopyText(const CreditData& credits);

} // namespace velari::screens
