#pragma once

#include "screens/kit/blocks/decorated_field.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velari::screens {

template <class Item> struct DropdownEntry {
    Item item;
    QString text; // what the entry shows (for places, the place's name)
};

// A drop-down framed like a text field, over any item type with ==. Choosing
// an entry calls onChanged with its item; the caller owns the value and sets
// it back with setValue.
template <class Item> class PlaceDropdown : public DecoratedField {
public:
    PlaceDropdown(const QString& label, std::vector<DropdownEntry<Item>> entries,
        std::optional<Item> value, std::function<void(const Item&)> onChanged,
        QWidget* parent = nullptr)
        : DecoratedField(label, new QComboBox, parent)
        , m_entries(std::move(entries))
        , m_onChanged(std::move(onChanged))
    {
        auto* box = combo();
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(m_entries.size()));
        for (const auto& entry : m_entries)
            texts.push_back(entry.text);
        // A long list (every saved kundli) is not measured entry by entry
        // each time a layout asks the box for its size.
        if (m_entries.size() > LongListEntries) {
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(LongListContentsLength);
        }
        box->addItems(texts);
        setValue(value);
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            if (index >= 0 && index < static_cast<int>(m_entries.size()) && m_onChanged)
                m_onChanged(m_entries[static_cast<std::size_t>(index)].item);
        });
    }

    void setValue(const std::optional<Item>& value)
    {
        int index = -1;
        for (std::size_t i = 0; value && i < m_entries.size(); ++i) {
            if (m_entries[i].item == *value) {
                index = static_cast<int>(i);
                break;
            }
        }
        combo()->setCurrentIndex(index);
    }

    [[nodiscard]] QComboBox* combo() const { return static_cast<QComboBox*>(control()); }

private:
    static constexpr std::size_t LongListEntries = 64;
    static constexpr int LongListContentsLength = 24; // characters

    std::vector<DropdownEntry<Item>> m_entries;
    std::function<void(const Item&)> m_onChanged;
};

} // namespace velari::screens
