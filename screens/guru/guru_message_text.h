#pragma once

#include <QString>

#include <vector>

namespace velari::screens {

// One titled section of an assistant reply.
struct GuruMessageSection {
    QString heading; // as shown: the label with its colon, a bilingual pair joined by " · "
    QString body; // trimmed, never empty
};

// An assistant reply cut at its section headings. Without any heading the
// reply stays whole (untrimmed) in the preamble and there are no sections.
struct GuruMessageText {
    QString preamble;
    std::vector<GuruMessageSection> sections;
    bool sectioned = false;
};

// Cuts a reply at the headings the reply composer writes at the start of a
// line. The pattern is chosen by the text itself: bilingual pairs, else
// English labels, else Hindi labels, the first that occurs, so older replies
// keep their sections after a language switch. Sections whose body is blank
// are left out.
[[nodiscard]] GuruMessageText splitGuruMessage(const QString& text);

} // namespace velari::screens
