#include "screens/home/kundli_list/kundli_list_model.h"

#include "app/format/formatting.h"
#include "app/profile/profile_order.h"
#include "screens/home/kundli_list/kundli_list_row.h"

#include <algorithm>

namespace velari::screens {

KundliListModel::KundliListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

KundliListModel::~KundliListModel() = default;

std::unique_ptr<KundliListEntry> KundliListModel::makeEntry(const app::KundliProfile& profile) const
{
    auto entry = std::make_unique<KundliListEntry>();
    entry->profile = profile;
    entry->name = QString::fromStdString(profile.name);
    entry->nameKey = app::profileNameKey(profile);
    entry->place = QString::fromStdString(profile.placeLabel);
    entry->placeKey = entry->place.toLower();
    entry->notes = QString::fromStdString(profile.notes).trimmed();
    entry->notesKey = QString::fromStdString(profile.notes).toLower();
    entry->shown = matches(*entry);
    return entry;
}

bool KundliListModel::before(const KundliListEntry& a, const KundliListEntry& b) const
{
    return app::profileComesBefore(a.profile, a.nameKey, b.profile, b.nameKey, m_order);
}

bool KundliListModel::matches(const KundliListEntry& entry) const
{
    return m_query.isEmpty() || entry.nameKey.contains(m_query) || entry.placeKey.contains(m_query)
        || entry.notesKey.contains(m_query);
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
    for (const app::KundliProfile& profile : profiles)
        m_all.push_back(makeEntry(profile));
    // The controller keeps newest first; a stable sort leaves equal keys so.
    std::stable_sort(m_all.begin(), m_all.end(),
        [this](const auto& a, const auto& b) { return before(*a, *b); });
    rebuildShown();
    endResetModel();
}

void KundliListModel::store(const app::KundliProfile& profile)
{
    auto entry = makeEntry(profile);
    const auto old = std::find_if(
        m_all.begin(), m_all.end(), [&](const auto& e) { return e->profile.id == profile.id; });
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
        m_all.begin(), m_all.end(), [&](const auto& e) { return e->profile.id == id; });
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
        const bool shown = matches(*entry);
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
    // Made when a row is painted, not for every profile up front.
    return QString::fromStdString(app::formatDateTime(entry.profile.birthDateTime, m_use24h));
}

int KundliListModel::rowOf(const std::string& id) const
{
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i]->profile.id == id) return static_cast<int>(i);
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
    switch (role) {
    case Qt::DisplayRole:
        return entry.name;
    case Qt::ToolTipRole:
        return QStringLiteral("<p>") + entry.name.toHtmlEscaped() + QStringLiteral("</p>");
    case Qt::AccessibleTextRole:
        return QStringList { entry.name, whenText(entry), entry.place }.join(QStringLiteral(", "));
    case WhenRole:
        return whenText(entry);
    case PlaceRole:
        return entry.place;
    case NotesRole:
        return entry.notes;
    case InitialRole:
        return avatarInitial(entry.profile.name);
    case IdRole:
        return QString::fromStdString(entry.profile.id);
    default:
        return {};
    }
}

} // namespace velari::screens
