#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace velari::screens {

// The page header of the main shell on windows at least 900 wide: the title
// in the heading style over the subtitle, then the action views. On narrower
// windows it takes no space at all.
class ShellPageHeader : public QWidget {
    Q_OBJECT
public:
    ShellPageHeader(const QString& title, const QString& subtitle,
        std::vector<QWidget*> actions = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool isShown() const { return !isHidden(); }

private:
    void updateVisibility();
};

} // namespace velari::screens
