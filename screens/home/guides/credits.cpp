/*
 * Turns the compiled-in JSON credits into one CreditData that lives for the rest of the program,
 * and composes the copy text from such data. The first creditData() call registers the resource,
 * reads it and parses it; later calls return the same object.
 */
#include "screens/home/guides/credits.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

// The credits live in a resource of this library; a static library must
// register it before first use.
static void velariInitGuideResources()
{
    // The macro declares a function that must be global, which is why this wrapper stands outside
    // the namespace.
    Q_INIT_RESOURCE(guides);
}

namespace velari::screens {

namespace {

    CreditLink linkOf(const QJsonObject& object)
    {
        return { object.value("label").toString(), object.value("url").toString() };
    }

    CreditData loadCredits()
    {
        velariInitGuideResources();
        QFile file(QStringLiteral(":/velari/guides/credits.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::logic_error("the credits resource is missing");
        // Only a file that cannot be opened throws; a missing key, or JSON that does not parse,
        // yields empty strings.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        return { object.value("name").toString(), object.value("initial").toString(),
            object.value("description").toString(), object.value("about").toString(),
            object.value("guidesCreditLine").toString(),
            linkOf(object.value("portfolio").toObject()),
            linkOf(object.value("profile").toObject()) };
    }

} // namespace

const CreditData& creditData()
{
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const CreditData credits = loadCredits();
    return credits;
}

QString aboutCopyText(const CreditData& credits)
{
    return QStringList { QStringLiteral("Created and maintained by ") + credits.name,
        credits.description, QStringLiteral("Portfolio: ") + credits.portfolio.url,
        QStringLiteral("LinkedIn: ") + credits.profile.url }
        .join(QLatin1Char('\n'));
}

} // namespace velari::screens
