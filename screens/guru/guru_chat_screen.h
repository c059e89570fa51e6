#pragma once

#include "app/settings/app_enums.h"
#include "engine/ephemeris/enums.h"
#include "screens/kit/navigation/screen_services.h"

#include <QDateTime>
#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace velari::app {
struct KundliProfile;
}

namespace velari::assistant {
class GuruChatController;
}

namespace velari::screens {

class Chip;
class ChatKundliPicker;
class HorizontalScroller;
class ChatMessageView;
class GuruChatActions;
class GuruReplyExtras;

// The question field of the chat: Enter sends, Shift+Enter breaks the line;
// it grows from one to four lines.
class ChatInputField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ChatInputField(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The Guru tab: the conversation held by the chat controller, the kundli it
// reads, the suggestions under it and the question field. Every question
// goes to the controller; the screen answers nothing itself.
class GuruChatScreen : public QWidget {
    Q_OBJECT

public:
    GuruChatScreen(const ScreenServices& services, assistant::GuruChatController& chat,
        QWidget* parent = nullptr);
    ~GuruChatScreen() override;

    // Sends the given text (a chip's) or, without one, the field's text.
    // Blank text is not sent; only text from the field clears the field.
    void sendFromInput(const std::optional<QString>& text = std::nullopt);
    void announceKundliSwitch(const app::KundliProfile& profile);
    void askForPickedDate(const QDateTime& date, app::DatePromptKind kind);
    void scrollChatToEnd();
    [[nodiscard]] std::vector<app::KundliProfile> recentKundlis() const;

    [[nodiscard]] ChatInputField* input() const { return m_input; }
    [[nodiscard]] QToolButton* sendButton() const { return m_send; }
    [[nodiscard]] QToolButton* clearButton() const { return m_clear; }
    [[nodiscard]] ChatKundliPicker* picker() const { return m_picker; }
    // The saved kundlis' loading state in the picker's place, else nullptr.
    [[nodiscard]] QWidget* pickerLoadingState() const { return m_pickerPending; }
    [[nodiscard]] ChatMessageView* messageView() const { return m_view; }
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    [[nodiscard]] QWidget* suggestionBars() const { return m_bars; }
    // The cards and buttons shown below a reply, or nullptr.
    [[nodiscard]] GuruReplyExtras* replyExtras(const std::string& messageId) const;
    // What the reply's buttons and chart cards open.
    [[nodiscard]] GuruChatActions& actions() const { return *m_actions; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    // The question field takes the focus, when this screen is on view and
    // nothing on top of it holds the keyboard.
    void takeKeyboard();
    void rebuildTopBar();
    void rebuildEmptyState();
    // A bar of suggestion chips under a label; its chips are kept and
    // renamed from reply to reply.
    struct SuggestionBar {
        QWidget* bar = nullptr;
        QWidget* row = nullptr;
        QHBoxLayout* chips = nullptr;
        HorizontalScroller* scroller = nullptr;
        std::vector<Chip*> pool;
    };
    void rebuildBars();
    void buildBars(bool empty);
    void fillBar(SuggestionBar& bar, const std::vector<std::string>& items, bool enabled);
    void placeReplyExtras();
    [[nodiscard]] engine::InterpretationLocale locale() const;
    [[nodiscard]] bool hindi() const;
    [[nodiscard]] QString text(const char* en, const char* hi) const;

    ScreenServices m_services;
    assistant::GuruChatController& m_chat;
    QWidget* m_topBar;
    QLabel* m_title;
    ChatKundliPicker* m_picker = nullptr;
    // In the picker's place until the saved kundlis arrive.
    QPointer<QWidget> m_pickerPending;
    QToolButton* m_clear;
    QStackedWidget* m_body;
    QWidget* m_empty = nullptr;
    QWidget* m_emptyHolder;
    ChatMessageView* m_view;
    QWidget* m_bars;
    ChatInputField* m_input;
    QToolButton* m_send;
    std::unique_ptr<GuruChatActions> m_actions;
    // Keyed by message id; the view owns the widgets.
    QHash<QString, QPointer<GuruReplyExtras>> m_extras;
    engine::InterpretationLocale m_extrasLocale = engine::InterpretationLocale::en;
    bool m_started = false;
    bool m_wasBusy = false;
    QString m_topBarKey;
    QString m_emptyKey;
    QString m_barsKey;
    // Partner choices, did-you-mean and follow-ups, in this order.
    std::array<SuggestionBar, 3> m_suggestionBars;
    QWidget* m_starterStrip = nullptr;
};

} // namespace velari::screens
