#include "screens/home/kundli_list/kundli_list_model.h"

#include "app/format/formatting.h"
#include "app/profile/profile_order.h"
#include "screens/home/kundli_list/kundli_list_row.h"

#include <algorithm>

namespace velari::screens {

namespace {

    // Ends each text in an entry's search key. A query without it can only
    // match inside one of the texts.
    constexpr QChar KeySeparator = u'\n';

    // As QString::fromStdString(notes).trimmed() is not empty: any ASCII
    // character that is not white space settles it without decoding.
    bool notesShow(const std::string& notes)
    {
        bool onlyAsciiBlanks = true;
        for (char c : notes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) {
                onlyAsciiBlanks = false;
                continue;
            }
            if (!QChar(byte).isSpace()) return true;
        }
        return !onlyAsciiBlanks && !QString::fromStdString(notes).trimmed().isEmpty();
    }

    QString lower(const std::string& text)
    {
        return QString::fromStdString(text).toLower();
    }

} // namespace

KundliListEntry::KundliListEntry(app::KundliProfile profile)
    : m_profile(std::move(profile))
    , m_hasNotes(notesShow(m_profile.notes))
{
}

const QString& KundliListEntry::nameKey() const
{
    if (!m_keys) m_keys = std::make_unique<Keys>();
    if (!m_keys->name) m_keys->name = app::profileNameKey(m_profile);
    return *m_keys->name;
}

bool KundliListEntry::matches(const QString& query) const
{
    if (query.isEmpty()) return true;
    if (query.contains(KeySeparator)) {
        return lower(m_profile.name).contains(query) || lower(m_profile.placeLabel).contains(query)
            || lower(m_profile.notes).contains(query);
    }
    if (!m_keys) m_keys = std::make_unique<Keys>();
    if (!m_keys->search)
        m_keys->search = app::lowerCaseJoined(
            { m_profile.name, m_profile.placeLabel, m_profile.notes }, KeySeparator);
    return m_keys->search->contains(query);
}

KundliListModel::KundliListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

KundliListModel::~KundliListModel() = default;

bool KundliListModel::before(const KundliListEntry& a, const KundliListEntry& b) const
{
    switch (m_order) {
    case app::ProfileSortOrder::nameAsc:
    case app::ProfileSortOrder::nameDesc:
        return app::profileComesBefore(a.profile(), a.nameKey(), b.profile(), b.nameKey(), m_order);
    default:
        // The other orders compare no names: none is lowered for them.
        return app::profileComesBefore(a.profile(), QString(), b.profile(), QString(), m_order);
    }
}

int KundliListModel::shownBefore(std::size_t allIndex) const
{
    int count = 0;
    for (std::size_t i = 0; i < allIndex; ++i)
        count += m_all[i]->shown ? 1 : 0;
    return count;
}

void KundliListModel::rebuildShown()
{
    m_shown.clear();
    for (const auto& entry : m_all)
        if (entry->shown) m_shown.push_back(entry.get());
}

void KundliListModel::reset(
    const std::vector<app::KundliProfile>& profiles, app::ProfileSortOrder order, bool use24h)
{
    beginResetModel();
    m_order = order;
    m_use24h = use24h;
    m_all.clear();
    m_all.reserve(profiles.size());
    for (const app::KundliProfile& profile : profiles) {
        m_all.push_back(std::make_unique<KundliListEntry>(profile));
        m_all.back()->shown = m_all.back()->matches(m_query);
    }
    // The controller keeps newest first; a stable sort leaves equal keys so.
    // In that order already, as the list most often is, nothing moves.
    const auto comesBefore = [this](const auto& a, const auto& b) { return before(*a, *b); };
    if (!std::is_sorted(m_all.begin(), m_all.end(), comesBefore))
        std::stable_sort(m_all.begin(), m_all.end(), comesBefore);
    rebuildShown();
    endResetModel();
}

void KundliListModel::store(const app::KundliProfile& profile)
{
    auto entry = std::make_unique<KundliListEntry>(profile);
    entry->shown = entry->matches(m_query);
    const auto old = std::find_if(
        m_all.begin(), m_all.end(), [&](const auto& e) { return e->profile().id == profile.id; });
    if (old != m_all.end()) {
        // Replaced where it stands when the order keeps it there.
        const auto at = static_cast<std::size_t>(old - m_all.begin());
        const bool stays = (at == 0 || !before(*entry, *m_all[at - 1]))
            && (at + 1 == m_all.size() || !before(*m_all[at + 1], *entry));
        if (stays && (*old)->shown == entry->shown) {
            const int row = entry->shown ? shownBefore(at) : -1;
            *old = std::move(entry);
            if (row >= 0) {
                m_shown[row] = old->get();
                emit dataChanged(index(row), index(row));
            }
            return;
        }
        if ((*old)->shown) {
            const int row = shownBefore(at);
            beginRemoveRows({}, row, row);
            m_shown.erase(m_shown.begin() + row);
            m_all.erase(old);
            endRemoveRows();
        } else {
            m_all.erase(old);
        }
    }
    // After those it does not come before: equal keys keep their arrival order.
    const auto at = std::upper_bound(m_all.begin(), m_all.end(), entry,
        [this](const auto& a, const auto& b) { return before(*a, *b); });
    const auto allIndex = static_cast<std::size_t>(at - m_all.begin());
    if (!entry->shown) {
        m_all.insert(at, std::move(entry));
        return;
    }
    const int row = shownBefore(allIndex);
    beginInsertRows({}, row, row);
    const KundliListEntry* raw = entry.get();
    m_all.insert(at, std::move(entry));
    m_shown.insert(m_shown.begin() + row, raw);
    endInsertRows();
}

void KundliListModel::remove(const std::string& id)
{
    const auto old = std::find_if(
        m_all.begin(), m_all.end(), [&](const auto& e) { return e->profile().id == id; });
    if (old == m_all.end()) return;
    if (!(*old)->shown) {
        m_all.erase(old);
        return;
    }
    const int row = shownBefore(static_cast<std::size_t>(old - m_all.begin()));
    beginRemoveRows({}, row, row);
    m_shown.erase(m_shown.begin() + row);
    m_all.erase(old);
    endRemoveRows();
}

void KundliListModel::setQuery(const QString& query)
{
    if (query == m_query) return;
    m_query = query;
    bool same = true;
    for (const auto& entry : m_all) {
        const bool shown = entry->matches(m_query);
        same = same && shown == entry->shown;
        entry->shown = shown;
    }
    if (same) return;
    beginResetModel();
    rebuildShown();
    endResetModel();
}

QString KundliListModel::whenText(const KundliListEntry& entry) const
{
    return QString::fromStdString(app::formatDateTime(entry.profile().birthDateTime, m_use24h));
}

int KundliListModel::rowOf(const std::string& id) const
{
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i]->profile().id == id) return static_cast<int>(i);
    return -1;
}

int KundliListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant KundliListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const KundliListEntry& entry = *m_shown[static_cast<std::size_t>(index.row())];
    const app::KundliProfile& profile = entry.profile();
    // Made as a painted row asks for them: only the rows in sight ever do.
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(profile.name);
    case Qt::ToolTipRole:
        return QStringLiteral("<p>") + QString::fromStdString(profile.name).toHtmlEscaped()
            + QStringLiteral("</p>");
    case Qt::AccessibleTextRole:
        return QStringList { QString::fromStdString(profile.name), whenText(entry),
            QString::fromStdString(profile.placeLabel) }
            .join(QStringLiteral(", "));
    case WhenRole:
        return whenText(entry);
    case PlaceRole:
        return QString::fromStdString(profile.placeLabel);
    case NotesRole:
        return entry.hasNotes() ? QString::fromStdString(profile.notes).trimmed() : QString();
    case InitialRole:
        return avatarInitial(profile.name);
    case IdRole:
        return QString::fromStdString(profile.id);
    default:
        return {};
    }
}

} // namespace velari::screens
