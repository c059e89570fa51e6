#include "assistant/guru_chat_controller.h"

#include "app/controller/app_controller.h"

#include <QUuid>

#include <chrono>

namespace velari::assistant {

namespace {

    std::string trimmed(const std::string& text)
    {
        constexpr const char* Blanks = " \t\r\n\f\v";
        const auto first = text.find_first_not_of(Blanks);
        if (first == std::string::npos) return {};
        const auto last = text.find_last_not_of(Blanks);
        return text.substr(first, last - first + 1);
    }

    std::string newMessageId()
    {
        // QUuid::createUuid draws version 4 (random) ids.
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    }

    engine::Instant now()
    {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now());
    }

} // namespace

GuruChatController::GuruChatController(app::JyotishService& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
}

void GuruChatController::send(const std::string& text)
{
    const std::string question = trimmed(text);
    if (question.empty() || m_busy) return;
    ChatMessage message;
    message.id = newMessageId();
    message.isUser = true;
    message.text = question;
    message.timestamp = now();
    m_messages.push_back(std::move(message));
    emit changed();
}

void GuruChatController::sendPendingQuestion(app::AppController& controller)
{
    const auto& pending = controller.pendingGuruQuestion();
    if (!pending) return;
    const std::string question = trimmed(*pending);
    if (question.empty() || m_busy) return;
    controller.clearPendingGuruQuestion();
    send(question);
}

void GuruChatController::setBusy(bool busy)
{
    if (m_busy == busy) return;
    m_busy = busy;
    emit changed();
}

} // namespace velari::assistant
