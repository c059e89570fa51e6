#pragma once

#include "app/places/zone_clock.h"
#include "assistant/conversation_types.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

#include <vector>

class QTimer;

namespace velari::screens {

// The conversation as a list model: one row per message, the message itself
// under MessageRole.
class ChatMessageModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int MessageRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    // Takes the conversation as it is now: an appended tail is inserted, a
    // message replaced in place changes its row, anything else resets.
    void setMessages(const std::vector<assistant::ChatMessage>& messages);
    [[nodiscard]] const assistant::ChatMessage& message(int row) const;
    [[nodiscard]] const std::vector<assistant::ChatMessage>& messages() const { return m_messages; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<assistant::ChatMessage> m_messages;
};

// Paints one message: the user's bubble at the right, or the assistant's
// header ("G", "Velari Guru", the time) above its reply as a bubble and
// titled section cards, or the typing dots while the reply is prepared.
// Below a reply it keeps the room its cards, buttons and date prompt take
// (the screen places them over the row).
class ChatMessageDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ChatMessageDelegate(QObject* parent = nullptr);

    // The height a message's cards and buttons take below its text at a
    // width; none by default.
    using ExtrasHeight = std::function<int(const assistant::ChatMessage& message, int width)>;
    void setExtrasHeight(ExtrasHeight extrasHeight) { m_extrasHeight = std::move(extrasHeight); }
    // The width an assistant message's blocks take in the list.
    [[nodiscard]] static int messageWidth(const QStyleOptionViewItem& option);

    void setUse24HourTime(bool use24HourTime);
    // The clock the times are read on (the chat's place); UTC until set.
    void setClock(const app::ZoneClock& clock);
    // The clock of the typing dots.
    void setTypingClock(const QElapsedTimer* clock) { m_clock = clock; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row's widget (a reply's cards and buttons) takes the whole row.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

    // The height painted above the cards and buttons.
    [[nodiscard]] int paintedHeight(
        const QStyleOptionViewItem& option, const assistant::ChatMessage& message) const;

    [[nodiscard]] static QString timeText(
        const engine::Instant& timestamp, const app::ZoneClock& clock, bool use24HourTime);

private:
    struct Block;
    struct Layout;
    [[nodiscard]] const Layout& layoutOf(
        const QStyleOptionViewItem& option, const assistant::ChatMessage& message) const;

    bool m_use24HourTime = false;
    app::ZoneClock m_placeClock;
    const QElapsedTimer* m_clock = nullptr;
    ExtrasHeight m_extrasHeight;
    mutable QHash<QString, std::shared_ptr<Layout>> m_layouts;
};

// The list of messages; it scrolls per pixel and animates the typing dots
// while a reply is prepared.
class ChatMessageView : public QListView {
    Q_OBJECT

public:
    explicit ChatMessageView(QWidget* parent = nullptr);

    void setMessages(const std::vector<assistant::ChatMessage>& messages);
    [[nodiscard]] ChatMessageModel* messageModel() const { return m_model; }
    [[nodiscard]] ChatMessageDelegate* messageDelegate() const { return m_delegate; }
    // Scrolls to the last message in 250 ms.
    void scrollToEnd();
    // Lays the rows out again (a row's cards were placed or rebuilt).
    void relayout() { scheduleDelayedItemsLayout(); }
    // Lays out now what a change scheduled, so that the next paint is the
    // change's only one.
    void layoutPending() { executeDelayedItemsLayout(); }
    [[nodiscard]] QStyleOptionViewItem itemOption() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void followTyping();

    ChatMessageModel* m_model;
    ChatMessageDelegate* m_delegate;
    QTimer* m_typing;
    QElapsedTimer m_clock;
};

} // namespace velari::screens
