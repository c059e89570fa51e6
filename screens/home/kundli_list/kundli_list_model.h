#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"

#include <QAbstractListModel>
#include <QString>

namespace velari::app {
class EngineExecutor;
}

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velari::screens {

// One saved kundli as the list shows and searches it. Nothing is made for
// it up front but whether it has notes (a row's height needs it): its texts
// are made when its row is painted, its search key when a search first
// looks at it and its name key when a name order first compares it; the two
// keys are then kept.
class KundliListEntry {
public:
    explicit KundliListEntry(const app::KundliProfile& profile);
    explicit KundliListEntry(app::KundliProfile&& profile);

    [[nodiscard]] const app::KundliProfile& profile() const { return m_profile; }
    [[nodiscard]] bool hasNotes() const { return m_hasNotes; }
    // profileNameKey of the profile.
    [[nodiscard]] const QString& nameKey() const;
    // True for an empty query, else as profileMatchesQuery.
    [[nodiscard]] bool matches(const QString& query) const;
    // The same, with the entry's search key made elsewhere (none: made here).
    [[nodiscard]] bool matches(const QString& query, const QString* searchKey) const;
    // Name, place and notes in lower case, each followed by the separator
    // that no one-line query holds: what a search looks in.
    [[nodiscard]] static QString searchKeyOf(const app::KundliProfile& profile);

    bool shown = true; // matches the search

private:
    struct Keys {
        std::optional<QString> name;
        // Name, place and notes in lower case, one after the other, each
        // followed by KeySeparator.
        std::optional<QString> search;
    };

    app::KundliProfile m_profile;
    bool m_hasNotes;
    // Apart from the entry: most lists are never searched nor sorted by
    // name, and ten thousand entries stay smaller without them.
    mutable std::unique_ptr<Keys> m_keys;
};

// Every saved kundli in the display order, of which the rows are those that
// match the search. A stored or removed profile changes one row; a new order,
// clock or list replaces them all.
class KundliListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        WhenRole = Qt::UserRole + 1,
        PlaceRole,
        NotesRole,
        InitialRole,
        IdRole,
    };

    explicit KundliListModel(QObject* parent = nullptr);
    ~KundliListModel() override;

    void reset(
        const std::vector<app::KundliProfile>& profiles, app::ProfileSortOrder order, bool use24h);
    // The same reset with its rows made, put in order and given their search
    // keys on the lane, so that a long list never holds the window: the rows
    // shown until then stay, and are swapped for the new ones at once when
    // they come (preparedRowsArrived). A store or remove meanwhile is applied
    // to the new rows too; a later reset drops an earlier one still on its way.
    void resetOn(app::EngineExecutor& lane,
        std::shared_ptr<const std::vector<app::KundliProfile>> profiles,
        app::ProfileSortOrder order, bool use24h);
    // Whether the rows of a resetOn are still on their way.
    [[nodiscard]] bool preparing() const { return m_preparing.has_value(); }
    // Adds the profile, or replaces the one of its id, at its place in the order.
    void store(const app::KundliProfile& profile);
    void remove(const std::string& id);
    // query as searchQueryOf gives it.
    void setQuery(const QString& query);
    // Makes the search keys of the entries of the last reset on the lane,
    // off the UI thread, so that the first search after the list shows only
    // compares. A search before they arrive makes its own, as it goes.
    void prepareSearchKeys(app::EngineExecutor& lane);
    [[nodiscard]] bool searchKeysReady() const { return !m_madeKeys.empty() || m_made->empty(); }

    // As the newest reset asked, whether its rows have come or not.
    [[nodiscard]] app::ProfileSortOrder order() const
    {
        return m_preparing ? m_preparing->order : m_order;
    }
    [[nodiscard]] bool uses24HourTime() const
    {
        return m_preparing ? m_preparing->use24h : m_use24h;
    }
    [[nodiscard]] const QString& query() const { return m_query; }
    // All profiles, shown or not.
    [[nodiscard]] std::size_t totalCount() const { return m_all.size(); }
    [[nodiscard]] const KundliListEntry& entryAt(int row) const { return *m_shown[row]; }
    [[nodiscard]] const app::KundliProfile& profileAt(int row) const
    {
        return m_shown[row]->profile();
    }
    // The row that shows the profile of this id, or -1.
    [[nodiscard]] int rowOf(const std::string& id) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

signals:
    // The rows of a resetOn have replaced the old ones.
    void preparedRowsArrived();
    // They could not be made: the old rows stay, and nothing is on its way.
    void preparationFailed();

private:
    // What a reset replaces: the block of entries it makes, their search
    // keys, the display order and the rows shown (and, once replaced, the
    // entries stored since, to be let go of with the rest).
    struct Rows {
        std::shared_ptr<std::vector<KundliListEntry>> made;
        std::vector<QString> madeKeys;
        std::vector<KundliListEntry*> all;
        std::vector<const KundliListEntry*> shown;
        std::vector<std::unique_ptr<KundliListEntry>> stored;
    };
    // A resetOn on its way, and the stores (a profile) and removes (an id
    // only) made since, to be applied again on its rows.
    struct Preparing {
        unsigned long long number = 0;
        app::ProfileSortOrder order = app::ProfileSortOrder::newest;
        bool use24h = false;
        QString query; // the rows are filtered by
        struct Edit {
            std::string id;
            std::optional<app::KundliProfile> stored; // none: removed
        };
        std::vector<Edit> edits;
    };
    [[nodiscard]] static Rows madeRows(const std::vector<app::KundliProfile>& profiles,
        app::ProfileSortOrder order, const QString& query);
    // Swaps the made rows in; rows then holds the old ones.
    void adoptRows(app::EngineExecutor& lane, Rows& rows, const QString& filteredBy);
    // Lets go of rows, a long block of them on the lane.
    static void releaseRowsOn(app::EngineExecutor& lane, Rows rows);
    [[nodiscard]] static std::vector<KundliListEntry*> inDisplayOrder(
        std::vector<KundliListEntry>& made, app::ProfileSortOrder order);
    [[nodiscard]] static bool comesBefore(
        app::ProfileSortOrder order, const KundliListEntry& a, const KundliListEntry& b);
    [[nodiscard]] bool before(const KundliListEntry& a, const KundliListEntry& b) const;
    [[nodiscard]] QString whenText(const KundliListEntry& entry) const;
    [[nodiscard]] int shownBefore(std::size_t allIndex) const;
    void rebuildShown();
    // The key made on the lane for an entry of the last reset, if it came.
    [[nodiscard]] const QString* madeKeyOf(const KundliListEntry* entry) const;
    // The entry kept among those stored since the reset.
    KundliListEntry* keep(std::unique_ptr<KundliListEntry> entry);
    // Lets go of an entry no longer in m_all.
    void release(KundliListEntry* entry);

    // The entries a reset makes, in one block that never grows: ten
    // thousand are made without ten thousand allocations. An entry replaced
    // or removed since only gives back its texts until the next reset. The
    // lane making their keys shares the block and reads their profiles, so
    // while it does, a released entry keeps its texts (m_releasedMade) until
    // the keys arrive.
    std::shared_ptr<std::vector<KundliListEntry>> m_made
        = std::make_shared<std::vector<KundliListEntry>>();
    std::vector<QString> m_madeKeys; // of m_made, by index, once they came
    bool m_makingKeys = false;
    std::vector<KundliListEntry*> m_releasedMade;
    std::vector<std::unique_ptr<KundliListEntry>> m_stored; // since the reset
    std::vector<KundliListEntry*> m_all; // in the display order, of the two above
    std::vector<const KundliListEntry*> m_shown;
    std::optional<Preparing> m_preparing;
    unsigned long long m_resets = 0; // the newest resetOn's number
    app::ProfileSortOrder m_order = app::ProfileSortOrder::newest;
    bool m_use24h = false;
    QString m_query;
};

} // namespace velari::screens
