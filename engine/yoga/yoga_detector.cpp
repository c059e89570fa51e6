/*
 * Finds the yogas of a natal chart by testing placement rules and collecting a named result for
 * each that holds. detectYogas wraps the chart in a Reading, which answers questions about houses,
 * signs and lords, and passes it with one Collector through the groups of rules. The Collector
 * keeps the first offer of a name, so the order of the groups, and of the planets within a rule,
 * decides both the order of the results and which planets are named. A planet the chart lacks has
 * house 0 and no sign, which makes the placement tests fail.
 */
#include "engine/yoga/yoga_detector.h"

#include "engine/chart/dignity.h"
#include "engine/yoga/chart_terms.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace velari::engine {

namespace {

    namespace terms = chart_terms;

    // The order matters: rules that stop at or keep the first match name Mercury before Jupiter
    // and Jupiter before Venus.
    constexpr std::array<Planet, 3> Benefics { Planet::mercury, Planet::jupiter, Planet::venus };
    // The planets whose placement beside the Moon forms Sunapha, Anapha and their
    // kin; the Sun and the nodes never count.
    constexpr std::array<Planet, 5> FlankingPlanets { Planet::mars, Planet::mercury,
        Planet::jupiter, Planet::venus, Planet::saturn };

    std::string yogaPlanetName(Planet planet)
    {
        return std::string(displayName(planet));
    }

    // The chart read for the yoga rules: houses, signs and lords counted from the Lagna.
    class Reading {
    public:
        // Only a reference to the chart is kept, so the chart must outlive the Reading. The Lagna
        // sign is worked out once because each call of lord needs it.
        explicit Reading(const VedicChart& chart)
            : m_chart(chart)
            , m_lagnaSign(signIndexOfLongitude(chart.houses.ascendant))
        {
        }

        [[nodiscard]] const VedicChart& chart() const { return m_chart; }
        [[nodiscard]] int house(Planet p) const { return terms::house(m_chart, p); }
        [[nodiscard]] std::optional<int> sign(Planet p) const { return terms::sign(m_chart, p); }
        [[nodiscard]] bool sameSign(Planet a, Planet b) const
        {
            return terms::sameSign(m_chart, a, b);
        }
        [[nodiscard]] bool inKendra(Planet p) const { return terms::isKendra(house(p)); }
        [[nodiscard]] bool inHouse(Planet p, std::initializer_list<int> houses) const
        {
            // A missing planet has house 0, which matches none of the lists as long as they hold
            // houses 1 to 12.
            return std::ranges::find(houses, house(p)) != houses.end();
        }

        // The lord of the n-th house (1..12), counted in signs from the Lagna.
        [[nodiscard]] Planet lord(int n) const
        {
            // With a Leo Lagna (4), the 2nd house is sign 5, Virgo, and the 11th is 14 mod 12 = 2,
            // Gemini. The count goes by signs even when the chart's houses follow cusps.
            return signLords[posMod(m_lagnaSign + n - 1, 12)];
        }

        // The planet's house counted from the Moon's (1 = the Moon's own), or 0
        // when either has no house.
        [[nodiscard]] int fromMoon(Planet p) const
        {
            const int moon = house(Planet::moon);
            const int h = house(p);
            // Without this guard a missing planet would get a plausible number: house 0 against a
            // Moon in house 10 would come out as 3.
            if (moon == 0 || h == 0) return 0;
            // The count wraps past the 12th house: the Moon in house 10 and the planet in house 1
            // give posMod(-9, 12) + 1 = 4.
            return posMod(h - moon, 12) + 1;
        }
        [[nodiscard]] bool fromMoonIn(Planet p, std::initializer_list<int> houses) const
        {
            const int h = fromMoon(p);
            return h != 0 && std::ranges::find(houses, h) != houses.end();
        }

    private:
        const VedicChart& m_chart;
        int m_lagnaSign;
    };

    // Keeps the first result of every name.
    class Collector {
    public:
        // A later offer with a known name is dropped whole, with its description and planets.
        // Rules may therefore offer the same yoga for several planets without checking for
        // repeats.
        void offer(std::string name, std::string category, std::string description,
            std::vector<std::string> planets)
        {
            if (std::ranges::any_of(m_results, [&](const YogaResult& r) { return r.name == name; }))
                return;
            m_results.push_back({ std::move(name), std::move(category), std::move(description),
                std::move(planets) });
        }
        // Moves the list out, so it is meant to be called once, after the last offer.
        [[nodiscard]] std::vector<YogaResult> take() { return std::move(m_results); }

    private:
        std::vector<YogaResult> m_results;
    };

    // Rules built on the Moon, along with the Sun and Mercury conjunction. Conjunctions go by
    // sign, while distances from the Moon go by house.
    void moonYogas(const Reading& r, Collector& out)
    {
        if (r.house(Planet::jupiter) != 0 && r.house(Planet::moon) != 0) {
            // A multiple of 3 means 0, 3, 6 or 9 houses apart, which is a kendra whichever of the
            // two is counted from. Jupiter in house 2 and the Moon in house 11 differ by 9 and
            // qualify. Both houses are checked beforehand because two missing planets would differ
            // by 0 and pass.
            const int offset = posMod(r.house(Planet::moon) - r.house(Planet::jupiter), 12);
            if (offset % 3 == 0)
                out.offer("Gajakesari Yoga", "Raj",
                    "Jupiter in kendra from Moon — wisdom, fame, prosperity.",
                    { "Moon", "Jupiter" });
        }
        if (r.sameSign(Planet::mercury, Planet::sun))
            out.offer("Budha-Aditya Yoga", "Buddhi",
                "Mercury conjoins Sun — intelligence and eloquence.", { "Sun", "Mercury" });
        if (r.sameSign(Planet::moon, Planet::mars))
            out.offer("Chandra-Mangal Yoga", "Dhana",
                "Moon and Mars together — wealth through enterprise.", { "Moon", "Mars" });

        std::vector<Planet> second;
        std::vector<Planet> twelfth;
        // Both lists follow the order of FlankingPlanets, so if Mars and Venus both stand in the
        // 2nd, Sunapha names Mars.
        for (Planet p : FlankingPlanets) {
            if (r.fromMoon(p) == 2) second.push_back(p);
            if (r.fromMoon(p) == 12) twelfth.push_back(p);
        }
        if (!second.empty())
            out.offer("Sunapha Yoga", "Dhana", "Planet in 2nd from Moon — self-earned prosperity.",
                { "Moon", yogaPlanetName(second.front()) });
        if (!twelfth.empty())
            out.offer("Anapha Yoga", "Dhana", "Planet in 12th from Moon — comfort and refinement.",
                { "Moon", yogaPlanetName(twelfth.front()) });
        // Durudhara is the Moon held on both sides (Brihat Parashara Hora Shastra):
        // a planet in the 2nd and another in the 12th from it.
        if (!second.empty() && !twelfth.empty())
            out.offer(
                "Duradhara Yoga", "Dhana", "Planets in both 2nd and 12th from Moon.", { "Moon" });
        // A planet in a kendra from the Moon cancels Kemadruma (Phaladeepika, ch. 6),
        // as the Moon's own kendra from the Lagna does.
        const bool kendraFromMoon = std::ranges::any_of(FlankingPlanets, [&](Planet p) {
            return r.fromMoonIn(p, { 1, 4, 7, 10 });
        });
        // The Moon's presence must be tested first. Without a Moon each count from it is 0, both
        // lists are empty and no kendra is found, so the remaining conditions would all hold.
        if (r.house(Planet::moon) != 0 && second.empty() && twelfth.empty()
            && !r.inKendra(Planet::moon) && !kendraFromMoon)
            out.offer("Kemadruma Yoga", "Daridra",
                "No planets adjacent Moon or in kendra from it, and Moon not in kendra — poverty "
                "yoga.",
                { "Moon" });

        // One benefic in these houses is enough, and the first found is the one named.
        for (Planet p : Benefics)
            if (r.fromMoonIn(p, { 6, 7, 8 })) {
                out.offer("Adhi Yoga", "Raj", "Benefics in 6th/7th/8th from Moon.",
                    { yogaPlanetName(p), "Moon" });
                break;
            }
        // Here all three benefics must qualify; one that is missing counts as house 0 and fails
        // the rule.
        if (std::ranges::all_of(Benefics, [&](Planet p) {
                return r.fromMoonIn(p, { 3, 6, 10, 11 });
            }))
            out.offer("Vasumati Yoga", "Dhana", "Benefics in Upachaya from Moon.", { "Moon" });
    }

    void rajYoga(const Reading& r, Collector& out)
    {
        // One planet can rule two of the houses, so repeats are removed while the house order is
        // kept. For a Gemini Lagna, houses 1, 4, 7 and 10 give just Mercury and Jupiter.
        const auto distinctLords = [&](std::initializer_list<int> houses) {
            std::vector<Planet> lords;
            for (int h : houses)
                if (std::ranges::find(lords, r.lord(h)) == lords.end()) lords.push_back(r.lord(h));
            return lords;
        };
        for (Planet kendraLord : distinctLords({ 1, 4, 7, 10 }))
            for (Planet trikonaLord : distinctLords({ 1, 5, 9 })) {
                // The Lagna lord stands in both lists because house 1 is kendra and trikona at
                // once. A planet always shares its own sign, so without this skip a pair of one
                // planet would form the yoga.
                if (kendraLord == trikonaLord) continue;
                const int h = r.house(kendraLord);
                // Where houses follow cusps, two planets may share a house but not a sign, so
                // either kind of sharing counts. The h != 0 test keeps two missing planets from
                // matching on house 0. Every pair offers the same name, so the first one found is
                // reported.
                if (r.sameSign(kendraLord, trikonaLord) || (h != 0 && h == r.house(trikonaLord)))
                    out.offer("Raj Yoga", "Raj",
                        "Kendra and trikona lords conjoined or in mutual aspect.",
                        { yogaPlanetName(kendraLord), yogaPlanetName(trikonaLord) });
            }
    }

    // The debility of a planet is cancelled when the lord of the sign it occupies,
    // or the lord of its exaltation sign, stands in a kendra from the Lagna or
    // from the Moon (Phaladeepika, ch. 7, on Raja yogas). Gives the
    // reason, none when the debility stands.
    std::optional<std::string> neechaBhangaReason(const Reading& r, Planet planet, int sign)
    {
        struct Lord {
            Planet planet;
            std::string role;
        };
        // The result is dereferenced without a test, so `planet` must be one that has dignity
        // signs; the caller passes only the Sun to Saturn.
        const int exaltation = dignitySignsOf(planet)->exaltation;
        const Lord lords[] = {
            { signLords[sign], "lord of " + std::string(SignNames[sign]) },
            { signLords[exaltation],
                "lord of its exaltation sign " + std::string(SignNames[exaltation]) },
        };
        // The order sets which reason is reported: the lord of the occupied sign before the lord
        // of the exaltation sign, and for each the Lagna before the Moon. For Saturn debilitated
        // in Aries, Mars is tried first, then Venus as lord of Libra.
        for (const auto& lord : lords) {
            const std::string who = yogaPlanetName(lord.planet) + ", " + lord.role + ", ";
            if (r.inKendra(lord.planet)) return who + "in a kendra from the Lagna";
            // The Moon counted from itself is no test of the Moon's placement.
            if (lord.planet != Planet::moon && r.fromMoonIn(lord.planet, { 1, 4, 7, 10 }))
                return who + "in a kendra from the Moon";
        }
        return std::nullopt;
    }

    void neechaBhanga(const Reading& r, Collector& out)
    {
        for (Planet p : { Planet::sun, Planet::moon, Planet::mars, Planet::mercury, Planet::jupiter,
                 Planet::venus, Planet::saturn }) {
            const ChartPlanet* entry = terms::find(r.chart(), p);
            if (!entry || entry->dignity != PlanetaryDignity::debilitated) continue;
            // Each debilitated planet is tried, but all share one yoga name, so the first with a
            // cancellation, from the Sun to Saturn, is the one reported.
            if (const auto reason
                = neechaBhangaReason(r, p, signIndexOfLongitude(entry->longitude())))
                out.offer("Neecha Bhanga Raj Yoga", "Raj",
                    "Debilitated " + yogaPlanetName(p)
                        + " with cancellation — rise after struggle: " + *reason + ".",
                    { yogaPlanetName(p) });
        }
    }

    // Each planet has its own yoga name, so several can be reported together. The test is
    // rulership of the sign and not the stored dignity: Mars in Aries or Scorpio qualifies, while
    // Mars exalted in Capricorn does not.
    void mahapurusha(const Reading& r, Collector& out)
    {
        struct Yogi {
            Planet planet;
            const char* name;
        };
        constexpr Yogi yogis[] = { { Planet::mars, "Ruchaka" }, { Planet::mercury, "Bhadra" },
            { Planet::jupiter, "Hamsa" }, { Planet::venus, "Malavya" },
            { Planet::saturn, "Shasha" } };
        for (const auto& yogi : yogis) {
            const auto sign = r.sign(yogi.planet);
            if (sign && signLords[*sign] == yogi.planet && r.inKendra(yogi.planet))
                out.offer(std::string(yogi.name) + " Mahapurusha Yoga", "Raj",
                    yogaPlanetName(yogi.planet) + " in own sign in kendra.",
                    { yogaPlanetName(yogi.planet) });
        }
    }

    // Rules on where lords and planets stand, mostly by house from the Lagna. They are
    // independent, so one placement can feed several yogas.
    void placementYogas(const Reading& r, Collector& out)
    {
        for (int dusthana : { 6, 8, 12 }) {
            const Planet lord = r.lord(dusthana);
            if (r.inHouse(lord, { 6, 8, 12 }))
                out.offer("Viparita Raj Yoga", "Raj", "Dusthana lord placed in another dusthana.",
                    { yogaPlanetName(lord) });
        }
        for (Planet p : Benefics)
            if (r.house(p) == 10 || r.fromMoon(p) == 10)
                out.offer("Amala Yoga", "Raj", "Natural benefic in 10th from Lagna or Moon.",
                    { yogaPlanetName(p) });
        // The count runs from 0 to 3 and serves two rules: two benefics give Parvata, and all
        // three give Parvata and Bheri.
        const auto beneficsInKendra
            = std::ranges::count_if(Benefics, [&](Planet p) { return r.inKendra(p); });
        if (beneficsInKendra >= 2)
            out.offer("Parvata Yoga", "Raj", "Benefics strong in kendras.", {});
        if (r.inKendra(Planet::jupiter) && r.inKendra(Planet::mars))
            out.offer(
                "Kahala Yoga", "Raj", "Jupiter and Mars in mutual kendras.", { "Jupiter", "Mars" });
        if (r.inKendra(r.lord(1)))
            out.offer(
                "Chamara Yoga", "Raj", "Lagna lord in kendra.", { yogaPlanetName(r.lord(1)) });
        // One planet may rule both houses. For a Virgo Lagna they are Capricorn and Aquarius, so
        // Saturn in a kendra meets both conditions alone.
        if (r.inKendra(r.lord(5)) && r.inKendra(r.lord(6)))
            out.offer("Sankha Yoga", "Raj", "5th and 6th lords in kendras.", {});
        if (beneficsInKendra == 3)
            out.offer("Bheri Yoga", "Raj", "Jupiter, Venus, Mercury in kendras.", {});
        if (r.sameSign(Planet::mercury, Planet::jupiter))
            out.offer(
                "Mrigi Yoga", "Buddhi", "Mercury and Jupiter conjoined.", { "Mercury", "Jupiter" });
        if (std::ranges::all_of(Benefics, [&](Planet p) { return r.fromMoonIn(p, { 2, 12 }); }))
            out.offer("Shubha Kartari Yoga", "Raj", "Moon hemmed by benefics.", { "Moon" });
        const auto hemsLagna = [](int h) { return h == 2 || h == 12; };
        // Rahu's house is read from its own field of the chart, since Reading looks up planets
        // only.
        if (hemsLagna(r.chart().rahu.house) && hemsLagna(r.house(Planet::sun))
            && hemsLagna(r.house(Planet::mars)) && hemsLagna(r.house(Planet::saturn)))
            out.offer("Papa Kartari Yoga", "Arishta", "Lagna hemmed by malefics.", {});
        if (r.sameSign(Planet::jupiter, Planet::mars))
            out.offer("Guru-Mangal Yoga", "Raj", "Jupiter and Mars conjoined — technical skill.",
                { "Jupiter", "Mars" });
        if (r.inKendra(r.lord(9)) && r.house(Planet::venus) == 9)
            out.offer("Lakshmi Yoga", "Dhana", "9th lord strong and Venus in 9th.", {});
    }

} // namespace

// Compares the category text exactly, so a new adverse yoga must be offered as "Arishta" or
// "Daridra" to be recognised. Kemadruma and Papa Kartari are the ones that qualify now.
bool isAfflictingYoga(const YogaResult& yoga)
{
    return yoga.category == "Arishta" || yoga.category == "Daridra";
}

std::vector<YogaResult> YogaDetector::detectYogas(const VedicChart& chart) const
{
    // The Reading and the Collector live only for this call, so nothing carries over from one
    // chart to the next.
    const Reading r(chart);
    Collector out;
    moonYogas(r, out);
    rajYoga(r, out);
    // A sign ruled by one planet for both the 2nd and the 11th (Leo and
    // Aquarius Lagnas) always gives the yoga.
    if (const Planet second = r.lord(2), eleventh = r.lord(11);
        second == eleventh || r.sameSign(second, eleventh))
        out.offer("Dhana Yoga", "Dhana", "2nd and 11th lords conjoined — wealth accumulation.",
            { yogaPlanetName(second), yogaPlanetName(eleventh) });
    neechaBhanga(r, out);
    mahapurusha(r, out);
    placementYogas(r, out);
    return out.take();
}

} // namespace velari::engine
