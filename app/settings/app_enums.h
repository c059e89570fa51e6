/*
 * Defines the fixed sets of choices the application works with, from chart display and sorting to
 * chat intents, and brings the engine's enum helpers into the app's namespace. Settings code
 * relies on those helpers to turn values into names and back, so the spelling of a value is part
 * of the data format.
 */
#pragma once

#include "engine/common/enum_support.h"

// enumName, enumText and enumFromName live in velari::engine.

// The application's closed vocabularies. Value names are the stored form.
namespace velari::app {

using engine::enumCount;
using engine::enumFromName;
using engine::enumName;
using engine::enumText;
using engine::enumValues;

// Renaming a value changes the text AppSettings::toJson writes for it, and settings saved under
// the old name no longer match. ChartStyle is an exception: it is stored as "north" or "south"
// through chartStyleStoredName. Adding or removing a GuruDeepLink or ChatIntentType value stops
// the build until the counts asserted in app_enums.cpp are changed too.
VELARI_ENUM(JyotishInitState, idle, loading, ready, error)
VELARI_ENUM(ProfileSortOrder, newest, oldest, nameAsc, nameDesc, birthAsc, birthDesc)
VELARI_ENUM(DefaultHouseView, wholeSign, chalit)
VELARI_ENUM(InterpretationLanguage, en, hi, bilingual)
VELARI_ENUM(ChartFontSize, small, medium, large, extraLarge)
VELARI_ENUM(GuruReplyDetail, concise, balanced, detailed)
VELARI_ENUM(DefaultChartTab, charts, planets, dasha, vargas, analysis, summary)
VELARI_ENUM(ChartStyle, northIndian, southIndian)
VELARI_ENUM(CalculatorCategory, birthEssentials, doshas, dashaJaimini, remedies, wellness)
VELARI_ENUM(CalculatorInputKind, birthChart, dateOnly)
VELARI_ENUM(GuideCategory, usingVelari, vedicBasics)
VELARI_ENUM(DatePromptKind, forecast, panchang, festival, varshaphalYear)
VELARI_ENUM(MatchInputMode, quick, saved)
VELARI_ENUM(ImportConflictPolicy, skip, replace, importAsNew)
VELARI_ENUM(MarriageMuhurtaRating, strong, good, moderate)
VELARI_ENUM(GuruDeepLink, chartDasha, chartAnalysis, chartPlanets, chartVargas, chartJaimini,
    chartBirthDetails, yearlyForecast, dailyForecast, weeklyForecast, lalKitab, compatibility,
    matchWithPartner, marriageMuhurta, panchang, panchangToday, chartTransits, prashna, calculator)
VELARI_ENUM(ChatIntentType, myRunningDasha, myDashaTimeline, myDoshas, doshaRemedy, myYogas,
    planetPlacement, myNakshatra, lifeAreaOutlook, todayGuidance, myMonthlyForecast,
    myYearlyForecast, myChartSummary, myTransits, myRemedies, weeklyGuidance, myPlanetStrength,
    myLalKitab, todayMuhurta, marriageTiming, compatibilityCheck, myNumerology, myDateForecast,
    mySadeSati, myDivisional, myGemstones, myPanchang, myFestival, myTransitTimeline,
    mySadeSatiTimeline, myVarshaphal, myYoginiDasha, myJaimini, myAvakhada, myMuhurtaScan,
    myAshtakvarga, myKpQuery, prashnaQuestion, followUp, explainTerm, guideTopic, fallback)

} // namespace velari::app
