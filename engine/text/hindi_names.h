#pragma once

// The one table of Hindi (Devanagari) names that every engine text uses
// inside its Hindi sentences: planets, signs, nakshatras, yoginis, dasha
// levels, yogas and doshas. English names stay the keys everywhere else.

#include "engine/ephemeris/enums.h"

#include <string>
#include <string_view>

namespace velari::engine {

// सूर्य, चंद्र, …; राहु for either node. A body with no Hindi
// name (Chiron, the asteroids) gives its English display name.
[[nodiscard]] std::string_view hindiPlanetName(Planet planet);

// "Leo" gives "सिंह"; the name itself when it names no sign.
[[nodiscard]] std::string_view hindiSignName(std::string_view sign);
// Sign 0 (Aries) .. 11 (Pisces); the empty string outside.
[[nodiscard]] std::string_view hindiSignName(int signIndex);

// "Ashwini" gives "अश्विनी" ("Moola" as "Mula"); the name itself otherwise.
[[nodiscard]] std::string_view hindiNakshatraName(std::string_view nakshatra);

// महादशा, अंतर्दशा, प्रत्यंतर्दशा, सूक्ष्म दशा, प्राण दशा.
[[nodiscard]] std::string_view hindiDashaLevelName(DashaLevel level);

// उच्च, स्वराशि, मित्र राशि, सम राशि, शत्रु राशि, नीच, मूलत्रिकोण.
[[nodiscard]] std::string_view hindiDignityName(PlanetaryDignity dignity);

// करियर, विवाह, स्वास्थ्य, धन, शिक्षा, संतान, अध्यात्म, यात्रा: the short name
// of a life area, as a key before its text.
[[nodiscard]] std::string_view hindiLifeAreaName(LifeArea area);

// A house number as the ordinal before "भाव" in a sentence ("दसवें" for
// 10, as in "दसवें भाव में"); the number itself outside 1..12.
[[nodiscard]] std::string hindiHouseOrdinal(int house);

// Any name of the table by its English form: a planet ("Sun", "Rahu",
// "Lagna"), a sign, a nakshatra, a yogini, a yoga ("Gajakesari Yoga") or a
// dosha ("Pitra Dosha"). A yoga or dosha not in the table keeps its name
// with "Yoga" and "Dosha" said in Hindi. Any other name comes back as it is.
[[nodiscard]] std::string hindiName(std::string_view english);

// The name for a locale: English in English, Hindi in Hindi; bilingual
// texts build each half themselves, so bilingual gives the English name.
[[nodiscard]] std::string localizedName(std::string_view english, InterpretationLocale locale);

} // namespace velari::engine
