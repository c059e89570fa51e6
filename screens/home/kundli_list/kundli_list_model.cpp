/*
 * Feeds a list view with saved profiles, kept in display order and filtered by a query. A reset
 * puts its entries in one block and later additions are allocated singly; m_all points at both in
 * display order, and m_shown holds those of m_all whose shown flag is set, by row. So a change
 * updates the flag, m_all and m_shown together, with the row signals around whatever changes
 * m_shown. Sorting, making search keys and freeing long blocks can run on a lane. What comes back
 * is taken only if its block or reset number is still the current one.
 */
#include "screens/home/kundli_list/kundli_list_model.h"

#include "app/executor/engine_executor.h"
#include "app/format/formatting.h"
#include "app/profile/profile_order.h"
#include "screens/home/kundli_list/kundli_list_row.h"

#include <algorithm>
#include <utility>

namespace velari::screens {

namespace {

    // Ends each text in an entry's search key. A query without it can only
    // match inside one of the texts.
    constexpr QChar KeySeparator = u'\n';

    // As QString::fromStdString(notes).trimmed() is not empty: any ASCII
    // character that is not white space settles it without decoding.
    bool notesShow(const std::string& notes)
    {
        // Stays true while no byte is above ASCII. Blank ASCII notes such as two spaces then give
        // false without being decoded, while a no-break space (bytes C2 A0) has to be decoded
        // before trimmed() can drop it.
        bool onlyAsciiBlanks = true;
        for (char c : notes) {
            // A plain char may be signed, and then bytes from 0x80 up would be negative and pass
            // as ASCII.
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

    // Entries a block may hold and still be freed on the window's thread in
    // a few milliseconds.
    constexpr std::size_t EntriesFreedHere = 20'000;

} // namespace

// Sorts pointers and leaves the entries where they are, so an entry's index in the block goes on
// naming its search key. The pointers hold only as long as the block does not reallocate. In a
// name order the comparisons also fill the entries' name keys, on whichever thread this runs.
std::vector<KundliListEntry*> KundliListModel::inDisplayOrder(
    std::vector<KundliListEntry>& made, app::ProfileSortOrder order)
{
    std::vector<KundliListEntry*> all;
    all.reserve(made.size());
    for (KundliListEntry& entry : made)
        all.push_back(&entry);
    // The controller keeps newest first; a stable sort leaves equal keys so.
    // In that order already, as the list most often is, nothing moves.
    const auto before
        = [order](const auto* a, const auto* b) { return comesBefore(order, *a, *b); };
    if (!std::is_sorted(all.begin(), all.end(), before))
        std::stable_sort(all.begin(), all.end(), before);
    return all;
}

// Takes rows by value, so an early return frees them on the calling thread: 20,000 entries go
// here, 20,001 on the lane. With another holder of the block, such as a job still making its keys,
// this call gives up only one share and the entries outlive it.
void KundliListModel::releaseRowsOn(app::EngineExecutor& lane, Rows rows)
{
    if (!rows.made || rows.made.use_count() > 1 || rows.made->size() <= EntriesFreedHere) return;
    // Ten thousands of entries take long to free: the lane lets go of them.
    auto held = std::make_shared<Rows>(std::move(rows));
    // Rows can only be moved, because it owns unique_ptrs; the shared_ptr around it gives a
    // closure that can be copied.
    lane.run(
        nullptr, [held]() mutable { held.reset(); }, [] {}, {});
}

KundliListEntry::KundliListEntry(const app::KundliProfile& profile)
    : m_profile(profile)
    , m_hasNotes(notesShow(m_profile.notes))
{
}

// The notes are read from m_profile, as the parameter is already moved from. This relies on
// m_profile being declared before m_hasNotes.
KundliListEntry::KundliListEntry(app::KundliProfile&& profile)
    : m_profile(std::move(profile))
    , m_hasNotes(notesShow(m_profile.notes))
{
}

// Makes the key on first use and caches it in the mutable m_keys without a lock, so an entry's
// keys may be asked for by one thread at a time only. The reference lasts until the entry is
// assigned to or destroyed.
const QString& KundliListEntry::nameKey() const
{
    if (!m_keys) m_keys = std::make_unique<Keys>();
    if (!m_keys->name) m_keys->name = app::profileNameKey(m_profile);
    return *m_keys->name;
}

// Reads the profile alone and leaves m_keys untouched, so the lane can call it for entries whose
// cached keys the window's thread is filling.
QString KundliListEntry::searchKeyOf(const app::KundliProfile& profile)
{
    return app::lowerCaseJoined({ profile.name, profile.placeLabel, profile.notes }, KeySeparator);
}

bool KundliListEntry::matches(const QString& query) const
{
    return matches(query, nullptr);
}

// Compares with lower-case text but does not lower the query itself: "Asha" in capitals would
// never be found, "asha" is. A key passed in is used as it is and not cached.
bool KundliListEntry::matches(const QString& query, const QString* searchKey) const
{
    // Answered before a key is made, so a list that is not searched builds none here.
    if (query.isEmpty()) return true;
    // Such a query could match across the end of one text and the start of the next in the joined
    // key. Looking in the three texts one by one prevents that and still finds a line break inside
    // the notes.
    if (query.contains(KeySeparator)) {
        return lower(m_profile.name).contains(query) || lower(m_profile.placeLabel).contains(query)
            || lower(m_profile.notes).contains(query);
    }
    if (searchKey != nullptr) return searchKey->contains(query);
    if (!m_keys) m_keys = std::make_unique<Keys>();
    if (!m_keys->search) m_keys->search = searchKeyOf(m_profile);
    return m_keys->search->contains(query);
}

KundliListModel::KundliListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

KundliListModel::~KundliListModel() = default;

// Takes the order as an argument instead of reading m_order, so that rows can be sorted on the
// lane for an order the model has not taken over yet.
bool KundliListModel::comesBefore(
    app::ProfileSortOrder order, const KundliListEntry& a, const KundliListEntry& b)
{
    switch (order) {
    case app::ProfileSortOrder::nameAsc:
    case app::ProfileSortOrder::nameDesc:
        return app::profileComesBefore(a.profile(), a.nameKey(), b.profile(), b.nameKey(), order);
    default:
        // The other orders compare no names: none is lowered for them.
        return app::profileComesBefore(a.profile(), QString(), b.profile(), QString(), order);
    }
}

// Compares by the order m_all is sorted in now; the binary search in store depends on the two
// agreeing.
bool KundliListModel::before(const KundliListEntry& a, const KundliListEntry& b) const
{
    return comesBefore(m_order, a, b);
}

// Turns an index in m_all into a row by counting the shown entries ahead of it, not the one at the
// index. With the flags shown, hidden, shown, index 3 gives row 2.
int KundliListModel::shownBefore(std::size_t allIndex) const
{
    int count = 0;
    for (std::size_t i = 0; i < allIndex; ++i)
        count += m_all[i]->shown ? 1 : 0;
    return count;
}

// Sends no signals itself, so callers run it between beginResetModel and endResetModel.
void KundliListModel::rebuildShown()
{
    m_shown.clear();
    for (const KundliListEntry* entry : m_all)
        if (entry->shown) m_shown.push_back(entry);
}

// Each entry has its own allocation, so the pointers in m_all and m_shown survive when m_stored
// grows.
KundliListEntry* KundliListModel::keep(std::unique_ptr<KundliListEntry> entry)
{
    m_stored.push_back(std::move(entry));
    return m_stored.back().get();
}

// The entry must be out of m_all and m_shown before this. One that was stored singly is freed. One
// in the block cannot be erased without shifting its neighbours, so it is overwritten with an
// empty profile, or put off while the lane may still be reading it.
void KundliListModel::release(KundliListEntry* entry)
{
    const auto stored = std::find_if(
        m_stored.begin(), m_stored.end(), [&](const auto& e) { return e.get() == entry; });
    if (stored != m_stored.end())
        m_stored.erase(stored);
    else if (m_makingKeys)
        m_releasedMade.push_back(entry);
    else
        *entry = KundliListEntry(app::KundliProfile {});
}

// Finds the key by the entry's position: the fourth entry of the block has m_madeKeys[3]. An entry
// stored since the reset lies outside the block and gets nullptr, upon which matches makes and
// caches its own key.
const QString* KundliListModel::madeKeyOf(const KundliListEntry* entry) const
{
    if (m_madeKeys.empty()) return nullptr;
    const KundliListEntry* first = m_made->data();
    if (entry < first || entry >= first + m_made->size()) return nullptr;
    return &m_madeKeys[static_cast<std::size_t>(entry - first)];
}

void KundliListModel::prepareSearchKeys(app::EngineExecutor& lane)
{
    // One job at a time for a block, and none once its keys are here or when it is empty.
    if (m_makingKeys || searchKeysReady()) return;
    m_makingKeys = true;
    // This share keeps the block alive for the job and also identifies it: while it is held, no
    // newer block can have the same address, so comparing pointers later is enough.
    std::shared_ptr<const std::vector<KundliListEntry>> made = m_made;
    lane.run(
        this,
        [made] {
            // Filled in block order, as madeKeyOf looks keys up by index.
            std::vector<QString> keys;
            keys.reserve(made->size());
            for (const KundliListEntry& entry : *made)
                keys.push_back(KundliListEntry::searchKeyOf(entry.profile()));
            return keys;
        },
        [this, made](std::vector<QString>& keys) {
            // m_makingKeys and m_releasedMade belong to the newer block by now and must not be
            // touched.
            if (made != m_made) return; // a reset came first and started its own
            m_makingKeys = false;
            m_madeKeys = std::move(keys);
            // The lane has finished reading, so the entries put off by release can be emptied now.
            for (KundliListEntry* entry : std::exchange(m_releasedMade, {}))
                *entry = KundliListEntry(app::KundliProfile {});
        },
        [this, made](const std::exception_ptr&) {
            // The searches make their keys as they go, as without the lane.
            if (made == m_made) m_makingKeys = false;
        });
}

// Does all its work on the calling thread. The query is kept, and the new entries are filtered by
// it at once.
void KundliListModel::reset(
    const std::vector<app::KundliProfile>& profiles, app::ProfileSortOrder order, bool use24h)
{
    m_preparing.reset(); // its rows are older than these
    beginResetModel();
    m_order = order;
    m_use24h = use24h;
    // The pointers go before the entries they point at.
    m_shown.clear();
    m_all.clear();
    m_stored.clear();
    // A lane still making the old block's keys keeps that block.
    m_made = std::make_shared<std::vector<KundliListEntry>>();
    m_madeKeys.clear();
    // Lets a job for the new block start even if one for the old block is still running.
    m_makingKeys = false;
    m_releasedMade.clear();
    m_made->reserve(profiles.size());
    for (const app::KundliProfile& profile : profiles) {
        KundliListEntry& entry = m_made->emplace_back(profile);
        entry.shown = entry.matches(m_query);
    }
    m_all = inDisplayOrder(*m_made, m_order);
    rebuildShown();
    endResetModel();
}

// Works from its arguments alone and touches no model, which is why it can run on the lane while
// the old rows stay in use.
KundliListModel::Rows KundliListModel::madeRows(const std::vector<app::KundliProfile>& profiles,
    app::ProfileSortOrder order, const QString& query)
{
    Rows rows;
    rows.made = std::make_shared<std::vector<KundliListEntry>>();
    rows.made->reserve(profiles.size());
    rows.madeKeys.reserve(profiles.size());
    for (const app::KundliProfile& profile : profiles) {
        KundliListEntry& entry = rows.made->emplace_back(profile);
        // Made even for an empty query, so the keys are ready as soon as the rows are adopted.
        rows.madeKeys.push_back(KundliListEntry::searchKeyOf(entry.profile()));
        entry.shown = entry.matches(query, &rows.madeKeys.back());
    }
    rows.all = inDisplayOrder(*rows.made, order);
    rows.shown.reserve(rows.all.size());
    for (const KundliListEntry* entry : rows.all)
        if (entry->shown) rows.shown.push_back(entry);
    return rows;
}

// Leaves the current rows alone until the lane delivers. Edits noted for an earlier reset still on
// its way are dropped with it, so the profiles given here must already include them.
void KundliListModel::resetOn(app::EngineExecutor& lane,
    std::shared_ptr<const std::vector<app::KundliProfile>> profiles, app::ProfileSortOrder order,
    bool use24h)
{
    const unsigned long long number = ++m_resets;
    m_preparing = Preparing { number, order, use24h, m_query, {} };
    // The query is copied into the job, since m_query may change while the lane runs; adoptRows
    // makes up for a change.
    lane.run(
        this,
        [profiles = std::move(profiles), order, query = m_query] {
            return madeRows(*profiles, order, query);
        },
        [this, &lane, number](Rows& rows) {
            // After two calls in a row, number 1 arrives while 2 is awaited: its rows are let go
            // and no signal is sent.
            if (!m_preparing || m_preparing->number != number) {
                // A later reset came first: these rows go with the old ones.
                releaseRowsOn(lane, std::move(rows));
                return;
            }
            // Taken out before the edits are replayed: store and remove append to
            // m_preparing->edits while it is set, which would be the very list being walked.
            Preparing preparing = std::move(*m_preparing);
            m_preparing.reset();
            m_order = preparing.order;
            m_use24h = preparing.use24h;
            adoptRows(lane, rows, preparing.query);
            // Replayed in the order they were made, so that a profile stored and then removed ends
            // up removed.
            for (Preparing::Edit& edit : preparing.edits) {
                if (edit.stored)
                    store(*edit.stored);
                else
                    remove(edit.id);
            }
            emit preparedRowsArrived();
        },
        [this, number](const std::exception_ptr&) {
            // The edits need no replay here: store and remove applied them to the old rows as they
            // came. A failure of a superseded reset is ignored.
            if (!m_preparing || m_preparing->number != number) return;
            m_preparing.reset();
            emit preparationFailed();
        });
}

// Swapping moves no entry, so the pointers in all and shown stay valid along with their block.
void KundliListModel::adoptRows(app::EngineExecutor& lane, Rows& rows, const QString& filteredBy)
{
    beginResetModel();
    std::swap(m_made, rows.made);
    std::swap(m_madeKeys, rows.madeKeys);
    std::swap(m_all, rows.all);
    std::swap(m_shown, rows.shown);
    std::swap(m_stored, rows.stored);
    // A key job still running belongs to the block just swapped out and drops its result when it
    // sees that; the entries put off for it are in that block too.
    m_makingKeys = false;
    m_releasedMade.clear();
    // The rows were filtered by the query of their reset; one typed since
    // filters them here, with the keys they came with. Otherwise nothing
    // reads the entries: a million of them take long to go through.
    if (filteredBy != m_query) {
        for (KundliListEntry* entry : m_all)
            entry->shown = entry->matches(m_query, madeKeyOf(entry));
        rebuildShown();
    }
    endResetModel();
    // Let go of only after the reset has ended, when m_all and m_shown no longer point at the old
    // entries.
    releaseRowsOn(lane, std::move(rows));
}

// Applies the change to the rows in use and, during a resetOn, notes it for the coming ones as
// well. An entry that keeps its place and visibility is swapped with dataChanged; otherwise the
// old one is taken out and the new one inserted, so a view sees a removal and an insertion, not a
// move.
void KundliListModel::store(const app::KundliProfile& profile)
{
    if (m_preparing) m_preparing->edits.push_back({ profile.id, profile });
    auto made = std::make_unique<KundliListEntry>(profile);
    made->shown = made->matches(m_query);
    const auto old = std::find_if(
        m_all.begin(), m_all.end(), [&](const auto* e) { return e->profile().id == profile.id; });
    if (old != m_all.end()) {
        KundliListEntry* replaced = *old;
        // Replaced where it stands when the order keeps it there.
        const auto at = static_cast<std::size_t>(old - m_all.begin());
        // Only the two neighbours matter, as the rest is sorted already. An equal key on either
        // side counts as staying.
        const bool stays = (at == 0 || !before(*made, *m_all[at - 1]))
            && (at + 1 == m_all.size() || !before(*m_all[at + 1], *made));
        // If the visibility differs, the number of rows changes, which dataChanged cannot express.
        if (stays && replaced->shown == made->shown) {
            const int row = made->shown ? shownBefore(at) : -1;
            *old = keep(std::move(made));
            if (row >= 0) m_shown[row] = *old;
            release(replaced);
            if (row >= 0) emit dataChanged(index(row), index(row));
            return;
        }
        if (replaced->shown) {
            // Counted before the erase, while at still names the old entry.
            const int row = shownBefore(at);
            beginRemoveRows({}, row, row);
            m_shown.erase(m_shown.begin() + row);
            m_all.erase(old);
            endRemoveRows();
        } else {
            m_all.erase(old);
        }
        release(replaced);
    }
    // After those it does not come before: equal keys keep their arrival order.
    const KundliListEntry* arriving = made.get();
    // Needs m_all sorted by before. Where larger keys come first, a 7 arriving among 9, 7, 7, 4
    // lands at index 3.
    const auto at = std::upper_bound(m_all.begin(), m_all.end(), arriving,
        [this](const auto* a, const auto* b) { return before(*a, *b); });
    const auto allIndex = static_cast<std::size_t>(at - m_all.begin());
    if (!arriving->shown) {
        m_all.insert(at, keep(std::move(made)));
        return;
    }
    // The row leaves out hidden entries: at index 3 with one hidden ahead, the new row is 2.
    const int row = shownBefore(allIndex);
    beginInsertRows({}, row, row);
    // keep changes m_stored only, so the iterator into m_all is still good for the insert below.
    KundliListEntry* raw = keep(std::move(made));
    m_all.insert(at, raw);
    m_shown.insert(m_shown.begin() + row, raw);
    endInsertRows();
}

// Noted for coming rows even if the id is unknown here, since the new list may hold it. A hidden
// entry goes without signals, as no row changes.
void KundliListModel::remove(const std::string& id)
{
    if (m_preparing) m_preparing->edits.push_back({ id, std::nullopt });
    const auto old = std::find_if(
        m_all.begin(), m_all.end(), [&](const auto* e) { return e->profile().id == id; });
    if (old == m_all.end()) return;
    KundliListEntry* removed = *old;
    if (!removed->shown) {
        m_all.erase(old);
        release(removed);
        return;
    }
    const int row = shownBefore(static_cast<std::size_t>(old - m_all.begin()));
    beginRemoveRows({}, row, row);
    m_shown.erase(m_shown.begin() + row);
    m_all.erase(old);
    endRemoveRows();
    release(removed);
}

// Checks all entries, shown or not, because a shorter query can bring hidden ones back. Rows on
// their way were filtered by the older query, and adoptRows compares the two.
void KundliListModel::setQuery(const QString& query)
{
    if (query == m_query) return;
    m_query = query;
    bool same = true;
    for (KundliListEntry* entry : m_all) {
        const bool shown = entry->matches(m_query, madeKeyOf(entry));
        same = same && shown == entry->shown;
        entry->shown = shown;
    }
    // Going from "as" to "ash" may leave the same entries matching; the view then gets no reset.
    if (same) return;
    beginResetModel();
    rebuildShown();
    endResetModel();
}

QString KundliListModel::whenText(const KundliListEntry& entry) const
{
    return QString::fromStdString(app::formatDateTime(entry.profile().birthDateTime, m_use24h));
}

// Searches the shown rows one by one, so a profile hidden by the query gives -1 just like an
// unknown id.
int KundliListModel::rowOf(const std::string& id) const
{
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i]->profile().id == id) return static_cast<int>(i);
    return -1;
}

// A valid parent is a row, and rows of a flat list have no children.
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
    // The paragraph tags make Qt treat the tip as rich text, which wraps a long name; escaping
    // keeps a "<" in the name from being read as markup.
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
        // The flag worked out at construction spares decoding and trimming blank notes.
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

#include "moc_kundli_list_model.cpp"
