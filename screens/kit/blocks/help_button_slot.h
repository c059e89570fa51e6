#pragma once

#include <QString>

#include <functional>

class QWidget;

// Headings place a glossary help button beside them when they carry a topic
// key. The glossary lives above this kit, so it plugs its button in here.
namespace velari::screens {

using HelpButtonFactory = std::function<QWidget*(const QString& topicKey, QWidget* parent)>;

// Installed once by the glossary module; an empty factory removes it.
void setHelpButtonFactory(HelpButtonFactory factory);

// The help button for the key, or nullptr when no factory is installed or the
// key names no glossary entry (the heading then shows no button).
[[nodiscard]] QWidget* createHelpButton(const QString& topicKey, QWidget* parent);

} // namespace velari::screens
