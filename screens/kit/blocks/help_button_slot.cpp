/*
 * Holds one factory for the whole process, which headings call to get their help button.
 */
#include "screens/kit/blocks/help_button_slot.h"

#include <QWidget>

namespace velari::screens {

namespace {

    HelpButtonFactory& factorySlot()
    {
        static HelpButtonFactory factory; // UI thread only, like every widget
        return factory;
    }

} // namespace

void setHelpButtonFactory(HelpButtonFactory factory)
{
    factorySlot() = std::move(factory);
}

QWidget* createHelpButton(const QString& topicKey, QWidget* parent)
{
    // Calling an empty std::function would throw, so a missing factory is caught first.
    if (topicKey.isEmpty() || !factorySlot()) return nullptr;
    return factorySlot()(topicKey, parent);
}

} // namespace velari::screens
