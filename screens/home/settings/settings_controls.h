#pragma once

#include "screens/home/settings/settings_options.h"
#include "screens/kit/blocks/place_dropdown.h"

#include <QAbstractButton>
#include <QStandardItemModel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

// The rows the settings cards are made of.
namespace velari::screens {

// An on/off switch: a rounded track with a round thumb, saffron when on.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsSwitch(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A switch list tile: the title (and an optional subtitle) beside a switch.
// A click anywhere on the tile toggles it; onToggled receives the new value.
// setChecked from code does not call onToggled.
class SwitchTile : public QWidget {
    Q_OBJECT
public:
    SwitchTile(const QString& title, const QString& subtitle, std::function<void(bool)> onToggled,
        QWidget* parent = nullptr);

    void setChecked(bool checked);
    [[nodiscard]] bool isChecked() const;
    [[nodiscard]] SettingsSwitch* toggle() const { return m_switch; }
    [[nodiscard]] QString title() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_title;
    SettingsSwitch* m_switch;
};

// One line of secondary text at size 11 with 10 of space below it.
[[nodiscard]] QWidget* makeSettingsCaption(const QString& text, QWidget* parent = nullptr);

// A labelled drop-down over setting options; heading entries (no value) are
// shown disabled and cannot be chosen. Choosing a value calls onChosen.
template <class Value> class SettingDropdown : public PlaceDropdown<std::optional<Value>> {
public:
    SettingDropdown(const QString& label, const std::vector<SettingOption<Value>>& options,
        std::function<void(Value)> onChosen, QWidget* parent = nullptr)
        : PlaceDropdown<std::optional<Value>>(
            label, entriesOf(options), std::nullopt,
            [onChosen](const std::optional<Value>& item) {
                if (item && onChosen) onChosen(*item);
            },
            parent)
    {
        if (auto* model = qobject_cast<QStandardItemModel*>(this->combo()->model())) {
            for (std::size_t i = 0; i < options.size(); ++i) {
                if (!options[i].value) model->item(static_cast<int>(i))->setFlags(Qt::NoItemFlags);
            }
        }
    }

    // Shows the value; none, or a value not listed, leaves no entry selected.
    void show(const std::optional<Value>& value)
    {
        if (value)
            this->setValue(std::optional<std::optional<Value>>(value));
        else
            this->combo()->setCurrentIndex(-1);
    }

private:
    static std::vector<DropdownEntry<std::optional<Value>>> entriesOf(
        const std::vector<SettingOption<Value>>& options)
    {
        std::vector<DropdownEntry<std::optional<Value>>> entries;
        for (const auto& option : options)
            entries.push_back({ option.value, option.label });
        return entries;
    }
};

} // namespace velari::screens
