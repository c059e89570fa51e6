#include "engine/timing/gochar_aspects.h"
#include "engine/common/text_util.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace velari::engine {

namespace {

    [[nodiscard]] std::string lowerCased(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    [[nodiscard]] bool isAsciiLetter(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }

    // The note without its leading "<word> natal ", or the note as it is.
    [[nodiscard]] std::string natalPointOf(const std::string& note)
    {
        std::size_t i = 0;
        while (i < note.size() && isAsciiLetter(note[i]))
            ++i;
        constexpr std::string_view Natal = " natal ";
        if (i > 0 && note.compare(i, Natal.size(), Natal) == 0)
            return note.substr(i + Natal.size());
        return note;
    }

    [[nodiscard]] int weightOf(Planet planet, const std::string& note)
    {
        const std::string n = lowerCased(note);
        int weight = 0;
        if (contains(n, "square") || contains(n, "opposite")) weight += 4;
        if (contains(n, "conjunct")) weight += 3;
        if (contains(n, "trine")) weight += 2;
        if (contains(n, "moon") || contains(n, "venus")) weight += 3;
        if (contains(n, "sun") || contains(n, "mars")) weight += 2;
        if (planet == Planet::saturn || planet == Planet::jupiter) weight += 1;
        return weight;
    }

} // namespace

std::string aspectLabel(Planet planet, const std::string& note)
{
    const std::string n = lowerCased(note);
    std::string verb = "aspects";
    for (std::string_view candidate : { "conjunct", "opposite", "trine", "square" }) {
        if (contains(n, candidate)) {
            verb = candidate;
            break;
        }
    }
    return transitBodyName(planet) + " " + verb + " your " + natalPointOf(note);
}

std::vector<RankedAspect> topNatalAspects(
    const std::vector<TransitPosition>& transits, std::size_t max)
{
    std::vector<RankedAspect> ranked;
    for (const TransitPosition& t : transits)
        for (const std::string& note : t.aspects)
            ranked.push_back(
                { note, aspectLabel(t.planet, note), t.planet, weightOf(t.planet, note) });
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const RankedAspect& a, const RankedAspect& b) { return a.weight > b.weight; });
    if (ranked.size() > max) ranked.resize(max);
    return ranked;
}

} // namespace velari::engine
