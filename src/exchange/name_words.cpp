#include "exchange/name_words.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace recordia {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Familiar forms and the given name each stands for, sorted by the familiar form.
constexpr Pair kFamiliarForms[] = {
    {"ABBY", "ABIGAIL"},      {"AL", "ALBERT"},       {"ALEX", "ALEXANDER"},
    {"ANDI", "ANDREAS"},      {"ANDY", "ANDREW"},     {"BECKY", "REBECCA"},
    {"BEN", "BENJAMIN"},      {"BERND", "BERNHARD"},  {"BETSY", "ELIZABETH"},
    {"BETTY", "ELIZABETH"},   {"BILL", "WILLIAM"},    {"BILLY", "WILLIAM"},
    {"BOB", "ROBERT"},        {"BOBBY", "ROBERT"},    {"CATHY", "CATHERINE"},
    {"CHRIS", "CHRISTOPHER"}, {"CHUCK", "CHARLES"},   {"DAN", "DANIEL"},
    {"DANNY", "DANIEL"},      {"DAVE", "DAVID"},      {"DICK", "RICHARD"},
    {"DON", "DONALD"},        {"ED", "EDWARD"},       {"EDDIE", "EDWARD"},
    {"FRANZI", "FRANZISKA"},  {"FRED", "FREDERICK"},  {"FRITZ", "FRIEDRICH"},
    {"GABI", "GABRIELE"},     {"GREG", "GREGORY"},    {"GRETE", "MARGARETE"},
    {"HANK", "HENRY"},        {"HANNES", "JOHANNES"}, {"HANS", "JOHANNES"},
    {"HARRY", "HENRY"},       {"HEINZ", "HEINRICH"},  {"JAKE", "JACOB"},
    {"JIM", "JAMES"},         {"JIMMY", "JAMES"},     {"JOE", "JOSEPH"},
    {"JOEY", "JOSEPH"},       {"JOHNNY", "JOHN"},     {"JON", "JOHN"},
    {"JUPP", "JOSEF"},        {"KATE", "KATHERINE"},  {"KATHY", "KATHERINE"},
    {"KATIE", "KATHERINE"},   {"KATJA", "KATHARINA"}, {"KEN", "KENNETH"},
    {"LARRY", "LAWRENCE"},    {"LENI", "HELENE"},     {"LIZ", "ELIZABETH"},
    {"LIZZIE", "ELIZABETH"},  {"MAGGIE", "MARGARET"}, {"MATT", "MATTHEW"},
    {"MICKEY", "MICHAEL"},    {"MIKE", "MICHAEL"},    {"NICK", "NICHOLAS"},
    {"PEGGY", "MARGARET"},    {"PETE", "PETER"},      {"RICK", "RICHARD"},
    {"ROB", "ROBERT"},        {"RON", "RONALD"},      {"SAM", "SAMUEL"},
    {"SANDY", "SANDRA"},      {"SEPP", "JOSEF"},      {"STEFFI", "STEFANIE"},
    {"STEVE", "STEVEN"},      {"SUE", "SUSAN"},       {"SUSI", "SUSANNE"},
    {"TED", "EDWARD"},        {"TOM", "THOMAS"},      {"TOMMY", "THOMAS"},
    {"TONI", "ANTON"},        {"TONY", "ANTHONY"},    {"WILL", "WILLIAM"},
    {"WILLI", "WILHELM"},
};

// Given names that are no familiar form, sorted.
constexpr std::string_view kGivenNames[] = {
    "ABIGAIL",     "ALBERT",    "ALEXANDER", "ALICE",     "AMANDA",    "AMY",       "ANDREA",
    "ANDREAS",     "ANDREW",    "ANGELA",    "ANKE",      "ANN",       "ANNA",      "ANNE",
    "ANTHONY",     "ANTON",     "BARBARA",   "BENJAMIN",  "BERNHARD",  "BIRGIT",    "BRIAN",
    "CAROL",       "CATHERINE", "CHARLES",   "CHRISTA",   "CHRISTIAN", "CHRISTINA", "CHRISTINE",
    "CHRISTOPHER", "CLAUDIA",   "DANIEL",    "DAVID",     "DEBORAH",   "DENNIS",    "DIANA",
    "DIETER",      "DONALD",    "DONNA",     "DOROTHY",   "EDWARD",    "ELIZABETH", "ELKE",
    "EMILY",       "EMMA",      "ERIC",      "ERIKA",     "EVA",       "FRANK",     "FRANZ",
    "FRANZISKA",   "FREDERICK", "FRIEDRICH", "GABRIELE",  "GARY",      "GEORG",     "GEORGE",
    "GERHARD",     "GREGORY",   "GUENTER",   "GUNTER",    "HANS",      "HEIKE",     "HEINRICH",
    "HELEN",       "HELENE",    "HELGA",     "HENRY",     "HERBERT",   "INGE",      "INGRID",
    "JACOB",       "JAMES",     "JAN",       "JANE",      "JANET",     "JASON",     "JEAN",
    "JEFFREY",     "JENNIFER",  "JESSICA",   "JOAN",      "JOHANNES",  "JOHN",      "JONAS",
    "JORG",        "JOSEF",     "JOSEPH",    "JOSHUA",    "JUERGEN",   "JULIA",     "JURGEN",
    "KAREN",       "KARIN",     "KARL",      "KATHARINA", "KATHERINE", "KATRIN",    "KENNETH",
    "KEVIN",       "KIMBERLY",  "KLAUS",     "LAURA",     "LAWRENCE",  "LEA",       "LENA",
    "LINDA",       "LISA",      "LUKAS",     "MANFRED",   "MARGARET",  "MARGARETE", "MARIA",
    "MARIE",       "MARK",      "MARTIN",    "MARY",      "MATTHEW",   "MATTHIAS",  "MAX",
    "MELANIE",     "MICHAEL",   "MICHELLE",  "MONIKA",    "NANCY",     "NICHOLAS",  "NIKOLAUS",
    "OLIVER",      "PAMELA",    "PATRICIA",  "PATRICK",   "PAUL",      "PETER",     "PETRA",
    "RALF",        "RAYMOND",   "REBECCA",   "RENATE",    "RICHARD",   "ROBERT",    "RONALD",
    "RUTH",        "SABINE",    "SAMUEL",    "SANDRA",    "SARA",      "SARAH",     "SCOTT",
    "SEBASTIAN",   "SHARON",    "SOPHIE",    "STEFAN",    "STEFANIE",  "STEPHANIE", "STEVEN",
    "SUSAN",       "SUSANNE",   "SVEN",      "THOMAS",    "TIMOTHY",   "TOBIAS",    "ULRICH",
    "ULRIKE",      "URSULA",    "UTE",       "WALTER",    "WERNER",    "WILHELM",   "WILLIAM",
    "WOLFGANG",
};

constexpr std::string_view kTitles[] = {
    "ATTN",  "DR", "DRS",  "ESQ", "FRAU", "HERR", "HERRN", "II",   "III", "IV",  "JR",
    "MADAM", "MD", "MISS", "MR",  "MRS",  "MS",   "PHD",   "PROF", "REV", "SIR", "SR",
};

constexpr std::string_view kParticles[] = {
    "DA", "DE", "DEL", "DEN", "DER", "DI",  "DU",  "LA", "LE",  "MAC",
    "MC", "ST", "TEN", "TER", "VAN", "VOM", "VON", "ZU", "ZUR",
};

constexpr std::string_view kCompanyFillers[] = {
    "AG",  "AND", "CO",   "COMPANY", "CORP",         "CORPORATION", "EK",
    "EV",  "GBR", "GMBH", "INC",     "INCORPORATED", "KG",          "LIMITED",
    "LLC", "LTD", "OHG",  "PLC",     "THE",          "UG",          "UND",
};

// Street words and their one form, sorted by the word.
constexpr Pair kStreetWords[] = {
    {"ALLEE", "ALLEE"},   {"APARTMENT", "APT"}, {"APT", "APT"},   {"AV", "AVE"},
    {"AVE", "AVE"},       {"AVENUE", "AVE"},    {"BLVD", "BLVD"}, {"BOULEVARD", "BLVD"},
    {"CIR", "CIR"},       {"CIRCLE", "CIR"},    {"COURT", "CT"},  {"CRES", "CRES"},
    {"CRESCENT", "CRES"}, {"CT", "CT"},         {"DR", "DR"},     {"DRIVE", "DR"},
    {"E", "E"},           {"EAST", "E"},        {"FLAT", "APT"},  {"HIGHWAY", "HWY"},
    {"HWY", "HWY"},       {"LANE", "LN"},       {"LN", "LN"},     {"N", "N"},
    {"NORTH", "N"},       {"PARKWAY", "PKWY"},  {"PKWY", "PKWY"}, {"PL", "PL"},
    {"PLACE", "PL"},      {"PLATZ", "PL"},      {"RD", "RD"},     {"ROAD", "RD"},
    {"S", "S"},           {"SOUTH", "S"},       {"SQ", "SQ"},     {"SQUARE", "SQ"},
    {"ST", "ST"},         {"STE", "APT"},       {"STR", "ST"},    {"STRASSE", "ST"},
    {"STREET", "ST"},     {"SUITE", "APT"},     {"TER", "TER"},   {"TERR", "TER"},
    {"TERRACE", "TER"},   {"UNIT", "APT"},      {"W", "W"},       {"WEST", "W"},
};

// Place words and their one form, sorted by the word.
constexpr Pair kPlaceWords[] = {
    {"ALABAMA", "AL"},     {"ALASKA", "AK"},        {"ARIZONA", "AZ"},     {"ARKANSAS", "AR"},
    {"CALIFORNIA", "CA"},  {"COLORADO", "CO"},      {"CONNECTICUT", "CT"}, {"DELAWARE", "DE"},
    {"FLORIDA", "FL"},     {"FORT", "FT"},          {"GEORGIA", "GA"},     {"HAWAII", "HI"},
    {"IDAHO", "ID"},       {"ILLINOIS", "IL"},      {"INDIANA", "IN"},     {"IOWA", "IA"},
    {"KANSAS", "KS"},      {"KENTUCKY", "KY"},      {"LOUISIANA", "LA"},   {"MAINE", "ME"},
    {"MARYLAND", "MD"},    {"MASSACHUSETTS", "MA"}, {"MICHIGAN", "MI"},    {"MINNESOTA", "MN"},
    {"MISSISSIPPI", "MS"}, {"MISSOURI", "MO"},      {"MONTANA", "MT"},     {"MOUNT", "MT"},
    {"NEBRASKA", "NE"},    {"NEVADA", "NV"},        {"OHIO", "OH"},        {"OKLAHOMA", "OK"},
    {"OREGON", "OR"},      {"PENNSYLVANIA", "PA"},  {"SAINT", "ST"},       {"SANKT", "ST"},
    {"TENNESSEE", "TN"},   {"TEXAS", "TX"},         {"UTAH", "UT"},        {"VERMONT", "VT"},
    {"VIRGINIA", "VA"},    {"WASHINGTON", "WA"},    {"WISCONSIN", "WI"},   {"WYOMING", "WY"},
};

template <std::size_t N>
constexpr bool sorted(const std::string_view (&words)[N]) {
  return std::is_sorted(std::begin(words), std::end(words));
}
template <std::size_t N>
constexpr bool sorted(const Pair (&pairs)[N]) {
  return std::is_sorted(std::begin(pairs), std::end(pairs),
                        [](const Pair& a, const Pair& b) { return a.first < b.first; });
}
static_assert(sorted(kFamiliarForms) && sorted(kGivenNames) && sorted(kTitles) &&
                  sorted(kParticles) && sorted(kCompanyFillers) && sorted(kStreetWords) &&
                  sorted(kPlaceWords),
              "the word lists are searched by halves");

template <std::size_t N>
bool contains(const std::string_view (&words)[N], std::string_view word) {
  return std::binary_search(std::begin(words), std::end(words), word);
}

template <std::size_t N>
std::string_view look_up(const Pair (&pairs)[N], std::string_view word) {
  const Pair* found =
      std::lower_bound(std::begin(pairs), std::end(pairs), word,
                       [](const Pair& p, std::string_view w) { return p.first < w; });
  return found != std::end(pairs) && found->first == word ? found->second : word;
}

}  // namespace

std::string_view formal_given_name(std::string_view word) { return look_up(kFamiliarForms, word); }

bool any_familiar_form(std::string_view formal, const std::function<bool(std::string_view)>& test) {
  for (const Pair& p : kFamiliarForms)
    if (p.second == formal && test(p.first)) return true;
  return false;
}

bool is_known_given_name(std::string_view word) {
  return contains(kGivenNames, formal_given_name(word));
}

bool is_name_title(std::string_view word) { return contains(kTitles, word); }
bool is_family_particle(std::string_view word) { return contains(kParticles, word); }
bool is_company_filler(std::string_view word) { return contains(kCompanyFillers, word); }
std::string_view street_word(std::string_view word) { return look_up(kStreetWords, word); }
std::string_view place_word(std::string_view word) { return look_up(kPlaceWords, word); }

}  // namespace recordia
