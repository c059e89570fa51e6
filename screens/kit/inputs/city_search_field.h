#pragma once

#include "app/executor/engine_executor.h"
#include "app/places/place.h"

#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace velari::screens {

// The second line of a place suggestion: "27.72°, 85.32°".
[[nodiscard]] QString placeCoordinatesText(const app::Place& place);

// A text field with a drop-down of offline place suggestions. Every edit asks
// for the ranked places of the text (at most 30) off the UI thread; a reply
// that arrives after a newer edit is dropped. Choosing a suggestion puts its
// name into the field and reports the place; the clear button empties the
// field and reports none. Typing alone changes no chosen place.
class CitySearchField : public QWidget {
    Q_OBJECT
public:
    using OnSelected = std::function<void(const std::optional<app::Place>&)>;
    // Runs on the file lane (never the engine's worker); the default is the
    // offline place search.
    using Searcher = std::function<std::vector<app::Place>(const std::string& query)>;

    // fileLane: where the searches run.
    CitySearchField(app::EngineExecutor& fileLane, std::optional<app::Place> initialPlace,
        OnSelected onSelected, const QString& label, QWidget* parent = nullptr);
    ~CitySearchField() override;

    void setSearcher(Searcher searcher) { m_searcher = std::move(searcher); }

    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    [[nodiscard]] QListWidget* optionList() const { return m_list; }
    [[nodiscard]] const std::vector<app::Place>& options() const { return m_options; }
    [[nodiscard]] bool isDropDownShown() const;
    [[nodiscard]] int highlightedIndex() const;
    // True while a search waits for the large place list to load: the
    // suggestions show a small spinner meanwhile.
    [[nodiscard]] bool isWaitingForPlaces() const;
    // Chooses the option at index as a tap on its row would.
    void chooseOption(int index);

signals:
    // The suggestions for the newest text have arrived.
    void optionsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void search(const QString& text);
    void showOptions(std::vector<app::Place> places);
    void placeDropDown();
    void hideDropDown();
    void clearField();
    void setWaitingForPlaces(bool waiting);

    OnSelected m_onSelected;
    Searcher m_searcher;
    QLineEdit* m_edit;
    QAction* m_clearAction;
    QFrame* m_dropDown; // a child of the window, laid over the page below the field
    QListWidget* m_list;
    QWidget* m_waitingRow;
    std::vector<app::Place> m_options;
    app::LatestRequest m_request;
    bool m_searching = false; // a search is on its way
    bool m_enterPending = false; // Enter came before its suggestions
};

} // namespace velari::screens
