#include "app/guides/guide_catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

// The catalogue lives in a resource of this library; a static library must
// register it before first use.
static void velariInitGuideCatalogueResource()
{
    Q_INIT_RESOURCE(guide_catalogue);
}

namespace velari::app {

namespace {

    QStringList stringsOf(const QJsonValue& value)
    {
        QStringList list;
        for (const QJsonValue& item : value.toArray())
            list.push_back(item.toString());
        return list;
    }

    GuideEntry entryOf(const QJsonObject& object)
    {
        GuideEntry entry;
        entry.id = object.value("id").toString();
        entry.category
            = enumFromName<GuideCategory>(object.value("category").toString().toStdString())
                  .value_or(GuideCategory::usingVelari);
        entry.title = object.value("title").toString();
        entry.subtitle = object.value("subtitle").toString();
        entry.minutes = object.value("minutes").toInt();
        for (const QJsonValue& value : object.value("sections").toArray()) {
            const QJsonObject section = value.toObject();
            GuideSection parsed;
            if (section.contains("title")) parsed.title = section.value("title").toString();
            parsed.paragraphs = stringsOf(section.value("paragraphs"));
            parsed.bullets = stringsOf(section.value("bullets"));
            entry.sections.push_back(std::move(parsed));
        }
        return entry;
    }

    std::vector<GuideEntry> loadCatalogue()
    {
        velariInitGuideCatalogueResource();
        QFile file(QStringLiteral(":/velari/guides/guide_catalogue.json"));
        // The file is compiled in: failing to read it is a broken build, not
        // a condition of the user's machine.
        if (!file.open(QIODevice::ReadOnly))
            throw std::logic_error("the guide catalogue resource is missing");
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            throw std::logic_error("the guide catalogue resource is not a JSON list");
        std::vector<GuideEntry> entries;
        for (const QJsonValue& value : document.array())
            entries.push_back(entryOf(value.toObject()));
        return entries;
    }

} // namespace

QString guideCategoryLabel(GuideCategory category)
{
    return category == GuideCategory::vedicBasics ? QStringLiteral("Vedic Astrology Basics")
                                                  : QStringLiteral("Using Velari");
}

const std::vector<GuideEntry>& guideCatalogue()
{
    static const std::vector<GuideEntry> catalogue = loadCatalogue();
    return catalogue;
}

const GuideEntry* guideById(const QString& id)
{
    for (const GuideEntry& entry : guideCatalogue())
        if (entry.id == id) return &entry;
    return nullptr;
}

QString normalizedGuideQuery(const QString& text)
{
    return text.trimmed().toLower();
}

bool guideMatchesFilter(
    const GuideEntry& entry, const QString& query, std::optional<GuideCategory> category)
{
    if (category && *category != entry.category) return false;
    if (query.isEmpty()) return true;
    return entry.title.toLower().contains(query) || entry.subtitle.toLower().contains(query);
}

} // namespace velari::app
