#include "app/profile/profile_order.h"

namespace velari::app {

namespace {

    bool isAscii(std::string_view text)
    {
        for (char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    // Of ASCII, lowering changes A to Z only.
    QChar* lowerAsciiInto(QChar* out, std::string_view text)
    {
        for (char c : text)
            *out++ = QChar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        return out;
    }

    QString lowerUtf8(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
    }

} // namespace

QString lowerCaseJoined(std::initializer_list<std::string_view> texts, QChar separator)
{
    qsizetype length = 0;
    bool ascii = true;
    for (std::string_view text : texts) {
        length += static_cast<qsizetype>(text.size()) + 1;
        ascii = ascii && isAscii(text);
    }
    QString joined;
    if (!ascii) {
        // Other scripts take Qt's full case mapping, text by text: lowering
        // never reaches across a separator.
        joined.reserve(length);
        for (std::string_view text : texts)
            joined += lowerUtf8(text) + separator;
        return joined;
    }
    joined.resize(length);
    QChar* out = joined.data();
    for (std::string_view text : texts) {
        out = lowerAsciiInto(out, text);
        *out++ = separator;
    }
    return joined;
}

QString profileNameKey(const KundliProfile& profile)
{
    const std::string_view name = profile.name;
    if (!isAscii(name)) return lowerUtf8(name);
    QString key(static_cast<qsizetype>(name.size()), Qt::Uninitialized);
    lowerAsciiInto(key.data(), name);
    return key;
}

bool profileComesBefore(const KundliProfile& a, const QString& aKey, const KundliProfile& b,
    const QString& bKey, ProfileSortOrder order)
{
    switch (order) {
    case ProfileSortOrder::newest:
        return a.createdAt > b.createdAt;
    case ProfileSortOrder::oldest:
        return a.createdAt < b.createdAt;
    // QString compares UTF-16 code units.
    case ProfileSortOrder::nameAsc:
        return QString::compare(aKey, bKey, Qt::CaseSensitive) < 0;
    case ProfileSortOrder::nameDesc:
        return QString::compare(aKey, bKey, Qt::CaseSensitive) > 0;
    // The birth clocks are compared field by field, as entered: no zone of the
    // computer can shift one inside a daylight-saving gap.
    case ProfileSortOrder::birthAsc:
        return a.birthDateTime < b.birthDateTime;
    case ProfileSortOrder::birthDesc:
        return a.birthDateTime > b.birthDateTime;
    }
    return false;
}

} // namespace velari::app
