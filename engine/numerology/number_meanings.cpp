/*
 * Holds the two constant text tables that the numerology engine turns into a reading. The first
 * maps a reduced number, 1 to 9 or one of 11, 22 and 33, to a title and a dozen passages; the
 * second gives a pair of notes for the digits 1 to 9 of a Lo Shu grid. There is no logic here, so
 * the order of the rows and of the strings inside them is the contract: the engine picks rows
 * partly by position. The header has to be included first, because a const object at namespace
 * scope has internal linkage unless an earlier declaration makes it extern.
 */
#include "engine/numerology/numerology_tables.h"

// The readings follow the common modern synthesis of Chaldean and
// Pythagorean numerology with the Vedic planet of each number (1 Sun, 2 Moon,
// 3 Jupiter, 4 Rahu, 5 Mercury, 6 Venus, 7 Ketu, 8 Saturn, 9 Mars).

namespace velari::engine {

// Rows 1 to 9 must stay first and in order: numberMeaning() searches by the leading number, but
// its fallback indexes the array with digit - 1, so 10 reduces to 1 and reads index 0. The rows
// for 11, 22 and 33 are found by the search alone. The strings fill the fields by position: title,
// personality, life path, soul urge, strengths, challenges, career, relationships, health,
// colours, day, gems, remedy. Adjacent literals join into one string, so a comma lost between two
// passages merges them and moves the later texts up one field.
const std::array<NumberMeaningRow, 12> NumberMeanings { {
    { 1,
        { "The Leader",
            "You carry a strong independent streak and natural authority. People notice your "
            "confidence, direct speech, and willingness to take the first step. You prefer to "
            "lead rather than follow and often feel restless when others slow your pace.",
            "Your life path asks you to develop self-reliance, originality, and courage. Success "
            "comes when you initiate projects, stand by your convictions, and learn to lead "
            "without dominating. You are meant to pioneer new paths and inspire others through "
            "action.",
            "Deep down you crave recognition for your individuality and want to be first — in "
            "ideas, effort, or achievement.",
            "Initiative, decisiveness, ambition, honesty, and the ability to bounce back from "
            "setbacks. You excel under pressure and can motivate a team when the goal is clear.",
            "Ego clashes, impatience, stubbornness, and loneliness from doing everything alone. "
            "Learn to delegate and listen — leadership is not the same as control.",
            "Entrepreneurship, management, politics, military, sports, engineering, or any field "
            "where you set direction. Avoid roles that suppress your autonomy for long periods.",
            "You need a partner who respects your independence. Dominating or overly dependent "
            "partners create friction. Practice patience and shared decision-making at home.",
            "Watch stress-related issues — headaches, blood pressure, and burnout from overwork. "
            "Regular exercise and adequate rest are essential.",
            "Gold, orange, copper", "Sunday", "Ruby, garnet",
            "Channel your fire into constructive goals. Offer water to the Sun at sunrise on "
            "Sundays; respect father figures and authority without resentment." } },
    { 2,
        { "The Peacemaker",
            "Gentle, intuitive, and diplomatic, you sense moods before others speak. You prefer "
            "harmony over conflict and often mediate between opposing sides. Sensitivity is your "
            "gift — but also your vulnerability.",
            "Your path is partnership, cooperation, and emotional balance. Life rewards patience, "
            "tact, and teamwork. You grow by supporting others while maintaining your own "
            "boundaries.",
            "Deep down you long for closeness, belonging, and a home where feelings are safe to "
            "share.",
            "Empathy, tact, patience, loyalty, and a fine sense of timing. You bring people "
            "together and notice the details others miss.",
            "Over-sensitivity, indecision, mood swings, and giving in to keep the peace. Learn "
            "to say no kindly and to trust your own judgement.",
            "Counselling, nursing, teaching, diplomacy, hospitality, music, or any work in "
            "partnership. Avoid harsh, cut-throat settings that drain your calm.",
            "You flourish with a caring, steady partner who values tenderness. Speak your needs "
            "openly instead of hoping they will be guessed.",
            "Emotions settle in the body — watch digestion, fluid balance, and sleep. Calm "
            "routines and time near water restore you.",
            "White, cream, pearl", "Monday", "Pearl, moonstone",
            "Honour your mother and mother figures. Offer milk or water to a Shiva lingam on "
            "Mondays and keep a silver item with you." } },
    { 3,
        { "The Communicator",
            "Warm, expressive, and optimistic, you light up a room with words and humour. Ideas "
            "flow easily and you love to share what you know.",
            "Your path is self-expression, learning, and teaching. Life rewards you when you "
            "turn talent into disciplined work and share wisdom generously.",
            "Deep down you want to inspire, to be heard, and to see joy in those around you.",
            "Creativity, eloquence, enthusiasm, generosity, and a natural gift for guiding "
            "others. You keep spirits high in difficult times.",
            "Scattered energy, exaggeration, overspending, and starting more than you finish. "
            "Focus and follow-through turn promise into results.",
            "Teaching, writing, media, law, counselling, advisory roles, religion, or the arts. "
            "Avoid dull, isolated work with no room to speak.",
            "You need a cheerful partner who enjoys conversation and growth. Keep promises "
            "small and real, and listen as much as you speak.",
            "Watch the liver, weight, and sugar levels from rich food and indulgence. Moderation "
            "and regular movement keep you well.",
            "Yellow, pink, saffron", "Thursday", "Yellow sapphire, citrine",
            "Respect teachers and elders. Offer yellow sweets or chana dal on Thursdays and "
            "wear a touch of saffron or yellow." } },
    { 4,
        { "The Builder",
            "Practical, methodical, and reliable, you build step by step. You value order, hard "
            "work, and plans that can be checked.",
            "Your path is discipline, structure, and patient effort. Life rewards you when you "
            "lay firm foundations and keep faith through slow progress.",
            "Deep down you want security, a system that works, and respect for honest labour.",
            "Dependability, focus, endurance, honesty, and a talent for organising. You finish "
            "what others abandon.",
            "Rigidity, stubbornness, sudden upheavals, and working without rest. Allow room for "
            "change and ask for help before strain builds.",
            "Engineering, construction, accounting, technology, administration, or research. "
            "Avoid unstable schemes that promise quick money.",
            "You need a loyal, patient partner who values steadiness. Show affection in words as "
            "well as in dependable deeds.",
            "Watch the nerves, joints, and chronic fatigue from long hours. Regular sleep and "
            "gentle stretching keep you supple.",
            "Blue, grey, navy", "Saturday", "Blue sapphire, amethyst",
            "Keep your word and your workplace in order. Serve workers or the needy on "
            "Saturdays and feed birds to calm Rahu's restlessness." } },
    { 5,
        { "The Freedom Seeker",
            "Quick-witted, curious, and adaptable, you thrive on change and variety. You learn "
            "fast, talk easily, and love to travel.",
            "Your path is freedom used wisely: experience, communication, and trade. Life "
            "rewards you when restlessness becomes versatile skill.",
            "Deep down you crave freedom, new experiences, and a life that never grows stale.",
            "Versatility, wit, persuasion, resourcefulness, and a knack for business. You adapt "
            "when others freeze.",
            "Restlessness, impulsive choices, scattered commitments, and excess. Build a few "
            "steady anchors so freedom does not become drift.",
            "Sales, trade, marketing, journalism, travel, technology, or any fast-moving field. "
            "Avoid routine work with no variety.",
            "You need a partner who gives you space and shares your sense of adventure. "
            "Honesty about your need for change prevents hurt.",
            "Watch the nerves, skin, and breathing from constant rush. Quiet breaks and regular "
            "meals steady you.",
            "Green, turquoise", "Wednesday", "Emerald, peridot",
            "Keep your speech truthful and your accounts clean. Give green vegetables or moong "
            "dal in charity on Wednesdays and feed cows." } },
    { 6,
        { "The Nurturer",
            "Loving, responsible, and artistic, you care deeply for home and family. You create "
            "beauty and comfort wherever you go.",
            "Your path is love, service, and harmony. Life rewards you when you care for others "
            "without losing yourself, and bring beauty into daily life.",
            "Deep down you want a harmonious home, loving bonds, and a beautiful world around "
            "you.",
            "Compassion, responsibility, charm, artistic taste, and a healing presence. People "
            "trust you with what they treasure.",
            "Over-protection, worry, perfectionism, and love of comfort or luxury. Care without "
            "controlling, and let others learn their own way.",
            "Arts, design, fashion, hospitality, healthcare, teaching, or family business. "
            "Avoid harsh settings with no beauty or warmth.",
            "You are devoted and romantic; choose a partner who returns care. Avoid sacrificing "
            "so much that resentment grows.",
            "Watch the throat, kidneys, and sugar from rich food and worry. Music, rest, and "
            "balanced meals restore you.",
            "Blue, pink, white", "Friday", "Diamond, white sapphire",
            "Respect women and keep your home clean and fragrant. Give white sweets, rice, or "
            "clothes in charity on Fridays." } },
    { 7,
        { "The Seeker",
            "Thoughtful, private, and intuitive, you look beneath the surface of things. You "
            "need solitude to think and trust insight over noise.",
            "Your path is inner wisdom: study, reflection, and spiritual growth. Life rewards "
            "you when you trust intuition and share what you discover.",
            "Deep down you seek truth, meaning, and a quiet mind.",
            "Insight, analysis, research, spiritual depth, and calm in a crisis. You see what "
            "others overlook.",
            "Isolation, suspicion, pessimism, and difficulty trusting others. Open your heart "
            "to a few and keep your feet on practical ground.",
            "Research, science, philosophy, spirituality, healing, writing, or investigation. "
            "Avoid loud, shallow work that leaves no time to think.",
            "You need a partner who respects your silences. Explain your withdrawals so they are "
            "not mistaken for coldness.",
            "Watch the nerves, digestion, and sleep from overthinking. Meditation and time in "
            "nature restore you.",
            "Purple, violet, smoke grey", "Monday or Saturday (for introspection)",
            "Cat's eye, amethyst",
            "Meditate daily and keep faith through uncertain phases. Care for stray dogs and "
            "give blankets in charity to calm Ketu." } },
    { 8,
        { "The Powerhouse",
            "Ambitious, serious, and resilient, you carry yourself with authority. You think in "
            "terms of results, money, and long-term power.",
            "Your path is mastery of the material world through discipline and fair dealing. "
            "Life rewards you slowly but surely when you work hard and act ethically.",
            "Deep down you want achievement, security, and respect earned through effort.",
            "Endurance, organisation, judgement, executive skill, and the strength to rise after "
            "losses. You handle responsibility well.",
            "Delays, workaholism, harshness, and swings between gain and loss. Patience and "
            "honesty turn Saturn's tests into rewards.",
            "Business, finance, law, administration, real estate, mining, or large "
            "organisations. Avoid shortcuts that risk your name.",
            "You need a loyal partner who understands your drive. Make time for family and show "
            "warmth openly.",
            "Watch the bones, joints, teeth, and chronic strain. Regular rest, oil massage, and "
            "steady routines help.",
            "Black, dark blue, charcoal", "Saturday", "Blue sapphire, onyx",
            "Serve the elderly and labourers. Light a sesame oil lamp on Saturdays and give "
            "black sesame or mustard oil in charity." } },
    { 9,
        { "The Humanitarian",
            "Passionate, brave, and generous, you feel strongly and act boldly. You fight for "
            "causes and protect those who are weaker.",
            "Your path is service, courage, and completion. Life rewards you when you turn "
            "strong energy into selfless work and let go of what has ended.",
            "Deep down you want to make a difference and to be admired for your courage.",
            "Courage, energy, compassion, idealism, and the drive to finish. You lead in a "
            "crisis.",
            "Anger, impulsiveness, quarrels, and burnout from giving too much. Cool down before "
            "you act and choose your battles.",
            "Armed forces, police, surgery, sports, engineering, social work, or public service. "
            "Avoid idle roles that waste your drive.",
            "You love intensely and need a partner who can match your fire calmly. Forgive "
            "quickly and avoid harsh words.",
            "Watch blood pressure, fevers, cuts, and injuries from haste. Physical exercise "
            "channels excess heat.",
            "Red, maroon, coral", "Tuesday", "Red coral, carnelian",
            "Recite the Hanuman Chalisa on Tuesdays. Give red lentils or jaggery in charity and "
            "help younger siblings." } },
    { 11,
        { "The Illuminator (Master 11)",
            "Highly intuitive and idealistic, you sense what others cannot see. You carry an "
            "inspiring, sometimes nervous energy.",
            "Master 11 is a channel for inspiration, teaching, and awakening. Your path is to "
            "trust intuition and uplift others, while living the gentle lessons of 2.",
            "Deep down you long to inspire and to serve a higher vision.",
            "Vision, intuition, spiritual insight, charisma, and the power to inspire. You "
            "bring light to those in doubt.",
            "Nervous tension, self-doubt, impractical ideals, and hypersensitivity. Ground your "
            "vision in daily routine.",
            "Teaching, counselling, healing, the arts, spiritual work, or inspirational "
            "leadership. Avoid cold, purely commercial work.",
            "You need a calm, supportive partner who honours your sensitivity. Share your inner "
            "world rather than withdrawing.",
            "Watch the nerves, anxiety, and sleep. Meditation and calm surroundings protect "
            "you.",
            "Silver, violet, white", "Monday, Thursday", "Moonstone, amethyst",
            "Meditate at dawn and offer water to the Moon on full-moon nights. Serve teachers "
            "and spiritual guides." } },
    { 22,
        { "The Master Builder (Master 22)",
            "Visionary yet practical, you think big and build to last. People sense that you can "
            "turn plans into reality.",
            "Master 22 turns vision into structures that outlast you — businesses, communities, "
            "buildings, or reforms. Your path is disciplined work on a large scale, with the "
            "patience of 4.",
            "Deep down you want to leave a lasting legacy that serves many.",
            "Vision, organisation, leadership, practicality, and great capacity for work. You "
            "can unite people around a shared plan.",
            "Pressure, overwork, control, and fear of failing your own vision. Pace yourself "
            "and share the load.",
            "Architecture, engineering, large enterprises, public administration, or "
            "international work. Avoid small roles with no scope.",
            "You need a steady partner who shares your values. Keep time for home amid great "
            "projects.",
            "Watch stress, nerves, and exhaustion. Rest and steady routines keep your strength.",
            "Navy, grey, earth tones", "Saturday, Sunday",
            "Blue sapphire (after consultation), garnet",
            "Serve the community through your work. Offer water to the Sun on Sundays and give "
            "in charity on Saturdays." } },
    { 33,
        { "The Master Teacher (Master 33)",
            "Compassionate and wise, you care for others as a teacher and healer. People seek "
            "your guidance and comfort.",
            "Master 33 uplifts through unconditional love, teaching, and healing on a broad "
            "scale. Your path is selfless service, lived through the caring lessons of 6.",
            "Deep down you want to heal and uplift everyone around you.",
            "Compassion, wisdom, creativity, devotion, and a healing presence. You teach by "
            "example.",
            "Self-sacrifice, martyrdom, taking on others' burdens, and perfectionism. Care for "
            "yourself as you care for others.",
            "Teaching, healing, counselling, the arts, charity, or spiritual leadership. Avoid "
            "work that conflicts with your ideals.",
            "You love deeply and need a partner who gives back. Set boundaries so love does not "
            "become burden.",
            "Watch emotional exhaustion, the heart, and the throat. Rest and joyful pursuits "
            "renew you.",
            "Yellow, rose, cream", "Thursday, Friday", "Yellow sapphire, rose quartz",
            "Teach and serve without expecting return. Offer yellow flowers on Thursdays and "
            "white sweets on Fridays." } },
} };

// The entry for digit d sits at index d - 1 and carries no key of its own, so reordering the
// entries would attach notes to the wrong digit without any error. The first string of a pair is
// for a digit absent from the birth date, the second for one that occurs more than once; a digit
// found exactly once uses neither. Zero has no entry because the grid doesn't count it.
// digitLines() puts its own prefix in front, so the line for a missing 4 starts "Digit 4: Missing
// 4: financial instability".
const std::array<LoShuDigitNote, 9> LoShuDigitNotes { {
    { "Missing 1: difficulty expressing ideas clearly, hesitation in career moves, or weak "
      "self-promotion. Practice public speaking; offer water to Sun on Sundays.",
        "Repeated 1: strong ego and leadership — can become domineering. Channel into "
        "entrepreneurship; avoid talking over others." },
    { "Missing 2: emotional numbness, partnership struggles, or impatience with others' "
      "feelings. Serve mother figures; keep silver at home.",
        "Repeated 2: heightened sensitivity — mood swings or over-dependence on others. Ground "
        "with routine and boundary-setting." },
    { "Missing 3: family friction, slow learning curve, or health neglect. Feed cows green "
      "fodder; respect teachers on Thursdays.",
        "Repeated 3: excessive worry about family or health; scattered creativity. Focus on one "
        "major goal at a time." },
    { "Missing 4: financial instability, lack of routine, or difficulty completing projects. "
      "Build daily habits; Saturday service to workers helps.",
        "Repeated 4: rigidity, overwork, or obsession with money. Balance ambition with rest and "
        "family time." },
    { "Missing 5: feeling uncentred, bad luck phases, or difficulty finding life direction. "
      "Meditation and Mercury remedies (Wednesday charity) help.",
        "Repeated 5: restlessness, addiction risk, or constant travel without roots. Ground "
        "through property or steady relationships." },
    { "Missing 6: lack of mentors, travel blocks, or difficulty receiving help. Respect elders; "
      "Friday white charity strengthens Venus.",
        "Repeated 6: over-reliance on others' support or luxury spending. Practice "
        "self-reliance alongside gratitude." },
    { "Missing 7: creative blocks, delayed children, or pessimism. Ketu remedies — dog care, "
      "meditation — open this channel.",
        "Repeated 7: over-analysis, spiritual escapism, or detachment from family. Balance "
        "introspection with practical duties." },
    { "Missing 8: legal hurdles, property delays, or karmic setbacks. Saturn Saturday remedies "
      "and honest business conduct are essential.",
        "Repeated 8: heavy karma, power struggles, or sudden reversals. Use authority ethically; "
        "donate on Saturdays." },
    { "Missing 9: lack of recognition, unfinished projects, or weak courage. Mars Tuesday "
      "charity and physical activity strengthen this digit.",
        "Repeated 9: anger, impulsive action, or burnout from over-giving. Channel Mars into "
        "sports or disciplined service." },
} };

} // namespace velari::engine
