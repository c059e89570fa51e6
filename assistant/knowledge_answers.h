#pragma once

// The two answers that read no chart: a Jyotish term or a dosha explained
// from the knowledge tables, and a how-to answered from the help guides that
// the Help & Guides screen shows too.

#include "assistant/conversation_types.h"
#include "engine/ephemeris/enums.h"

#include <string>

namespace velari::assistant {

// The dosha's meaning and remedies when the match names a dosha the tables
// know; else the best glossary article for the term (or the question), or a
// hint when none scores.
[[nodiscard]] std::string answerExplainTerm(const IntentMatch& match, const std::string& question,
    engine::InterpretationLocale locale, GuruReplyDetail detail);

// The best guide for the topic (or the question): its title, subtitle and
// first three sections, or a hint when none scores 3.
[[nodiscard]] std::string answerGuideTopic(
    const IntentMatch& match, const std::string& question, engine::InterpretationLocale locale);

} // namespace velari::assistant
