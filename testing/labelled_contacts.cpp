#include "testing/labelled_contacts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace recordia::testing {

namespace {

constexpr std::size_t kFieldWidth = 50;

// splitmix64: the same numbers on every platform and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  bool chance(double p) { return static_cast<double>(next() >> 11) / 9007199254740992.0 < p; }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::uint64_t state_;
};

struct Given {
  std::string_view name;
  std::string_view familiar;  // "" when none
};
constexpr Given kGiven[] = {
    {"John", "Jon"},       {"William", "Bill"},    {"Robert", "Bob"},     {"James", "Jim"},
    {"Michael", "Mike"},   {"Elizabeth", "Liz"},   {"Margaret", "Peggy"}, {"Katherine", "Kate"},
    {"Thomas", "Tom"},     {"Richard", "Dick"},    {"Joseph", "Joe"},     {"Daniel", "Dan"},
    {"Mary", ""},          {"Patricia", "Pat"},    {"Linda", ""},         {"Barbara", ""},
    {"Susan", "Sue"},      {"Jennifer", ""},       {"Sarah", ""},         {"Karen", ""},
    {"David", "Dave"},     {"Steven", "Steve"},    {"Paul", ""},          {"Mark", ""},
    {"Johannes", "Hans"},  {"Josef", "Sepp"},      {"Wolfgang", ""},      {"Klaus", ""},
    {"J\x81rgen", ""},     {"Stefan", ""},         {"Andreas", "Andi"},   {"Monika", ""},
    {"Ursula", ""},        {"Petra", ""},          {"Sabine", ""},        {"Gabriele", "Gabi"},
    {"Heinrich", "Heinz"}, {"Friedrich", "Fritz"}, {"Anna", ""},          {"Christine", ""},
};

constexpr std::string_view kFamily[] = {
    "Smith",
    "Johnson",
    "Williams",
    "Brown",
    "Jones",
    "Miller",
    "Davis",
    "Garcia",
    "Wilson",
    "Anderson",
    "Taylor",
    "Thomas",
    "Moore",
    "Jackson",
    "Martin",
    "Lee",
    "Thompson",
    "White",
    "Harris",
    "Clark",
    "Lewis",
    "Robinson",
    "Walker",
    "Young",
    "Allen",
    "King",
    "Wright",
    "Scott",
    "Green",
    "Baker",
    "Adams",
    "Nelson",
    "Hill",
    "Campbell",
    "Mitchell",
    "Roberts",
    "Carter",
    "Phillips",
    "Evans",
    "Turner",
    "M\x81ller",
    "Schmidt",
    "Schneider",
    "Fischer",
    "Weber",
    "Meyer",
    "Wagner",
    "Becker",
    "Schulz",
    "Hoffmann",
    "Sch\x84"
    "fer",
    "Koch",
    "Bauer",
    "Richter",
    "Klein",
    "Wolf",
    "Schr\x94"
    "der",
    "Neumann",
    "Schwarz",
    "Zimmermann",
    "Braun",
    "Kr\x81ger",
    "Hofmann",
    "Hartmann",
    "Lange",
    "Schmitt",
    "Werner",
    "Krause",
    "Lehmann",
    "O'Brien",
    "McDonald",
    "van der Berg",
    "Dubois",
    "Rossi",
    "Novak",
    "Kowalski",
    "Nguyen",
};

// Syllables that make family and street names of their own, so that a large set has as many
// different names as a real list of its size.
constexpr std::string_view kFirstSyllables[] = {
    "Ash",  "Brad", "Carl",  "Dun", "Els", "Fair", "Gold", "Hart",  "Ing",  "Kirk",
    "Lang", "Mar",  "Nor",   "Oak", "Pem", "Rad",  "Shel", "Thorn", "Wal",  "Wes",
    "Ber",  "Eich", "Stein", "Ro",  "Hol", "Kess", "Lind", "Mor",   "Penn", "Stan",
};
constexpr std::string_view kLastSyllables[] = {
    "ford", "ley",  "ton",   "wood",  "field", "by",   "mann",  "berg",  "er",
    "ham",  "well", "stone", "dale",  "worth", "bach", "hof",   "ridge", "wick",
    "more", "land", "son",   "brook", "ow",    "ing",  "croft",
};

constexpr std::string_view kStreetNames[] = {
    "Main",   "Oak",     "Maple",   "Cedar",    "Elm",      "Washington", "Lake",
    "Hill",   "Park",    "Pine",    "Church",   "Spring",   "Ridge",      "Meadow",
    "Sunset", "Lincoln", "Jackson", "Franklin", "Highland", "Forest",     "River",
    "Mill",   "Center",  "Walnut",  "Chestnut", "Willow",
};
struct StreetType {
  std::string_view full;
  std::string_view short_form;
};
constexpr StreetType kStreetTypes[] = {
    {"Street", "St."}, {"Road", "Rd."},        {"Avenue", "Ave."}, {"Drive", "Dr."},
    {"Lane", "Ln."},   {"Boulevard", "Blvd."}, {"Court", "Ct."},   {"Place", "Pl."},
};
constexpr std::string_view kGermanStreets[] = {
    "Haupt",  "Bahnhof", "Garten", "Schul",    "Dorf",   "Berg",  "Kirch",    "Wald", "Ring",
    "Linden", "Birken",  "Goethe", "Schiller", "Mozart", "Rosen", "Friedhof", "Post",
};

struct Place {
  std::string_view town;
  std::string_view region;  // state code ("" in Germany)
  std::string_view region_full;
  std::string_view code;  // the first digits of its codes
};
constexpr Place kUsPlaces[] = {
    {"Denver", "CO", "Colorado", "802"},      {"Boulder", "CO", "Colorado", "803"},
    {"Springfield", "IL", "Illinois", "627"}, {"Chicago", "IL", "Illinois", "606"},
    {"Austin", "TX", "Texas", "787"},         {"Dallas", "TX", "Texas", "752"},
    {"Portland", "OR", "Oregon", "972"},      {"Seattle", "WA", "Washington", "981"},
    {"Saint Louis", "MO", "Missouri", "631"}, {"Madison", "WI", "Wisconsin", "537"},
    {"Columbus", "OH", "Ohio", "432"},        {"Nashville", "TN", "Tennessee", "372"},
};
constexpr Place kGermanPlaces[] = {
    {"M\x81nchen", "", "", "803"},  {"Berlin", "", "", "101"},    {"Hamburg", "", "", "201"},
    {"K\x94ln", "", "", "506"},     {"Frankfurt", "", "", "603"}, {"Stuttgart", "", "", "701"},
    {"N\x81rnberg", "", "", "904"}, {"Leipzig", "", "", "041"},   {"Dresden", "", "", "010"},
};

constexpr std::string_view kCompanyWords[] = {
    "Acme",    "Globex",    "Initech", "Umbrella", "Stark",     "Wayne",   "Hooli",   "Vandelay",
    "Soylent", "Cyberdyne", "Tyrell",  "Wonka",    "Gringotts", "Oceanic", "Massive", "Duff",
};
constexpr std::string_view kCompanyKinds[] = {"Tools", "Books",  "Systems",
                                              "Foods", "Motors", "Bakery"};
constexpr std::string_view kLegalForms[] = {"Inc.", "LLC", "Ltd.", "GmbH", "Corp.", "& Co."};

// One entity as it is meant to be, before a record of it is written.
struct Entity {
  bool company = false;
  bool german = false;
  std::size_t given = 0;
  std::string family;
  std::string company_name;
  std::string legal_form;
  std::string street;  // without the type or the number
  std::size_t street_type = 0;
  std::string house;
  // The place: a town of the lists, or one of the towns the syllables make (each with codes of
  // its own), so that a large set spreads over as many places as a real list does.
  std::string town, region, region_full, code_prefix;
  std::string code;
  bool last_name_field = true;
};

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\x81') c = '\x9A';
    if (c == '\x84') c = '\x8E';
    if (c == '\x94') c = '\x99';
  }
  return text;
}

// A typing error: a character left out, doubled, exchanged with its neighbour or replaced.
std::string typo(Random& r, std::string text) {
  if (text.size() < 3) return text;
  const std::size_t at = 1 + r.below(text.size() - 2);
  switch (r.below(4)) {
    case 0:
      text.erase(at, 1);
      break;
    case 1:
      text.insert(at, 1, text[at]);
      break;
    case 2:
      std::swap(text[at], text[at + 1 < text.size() ? at + 1 : at - 1]);
      break;
    default:
      text[at] = static_cast<char>('a' + r.below(26));
      break;
  }
  return text;
}

// An OCR confusion: a letter read as a digit that looks like it, or rn as m.
std::string ocr(Random& r, std::string text) {
  static constexpr std::pair<char, char> kLookAlike[] = {
      {'o', '0'}, {'O', '0'}, {'l', '1'}, {'I', '1'}, {'S', '5'}, {'B', '8'}, {'e', 'c'},
  };
  for (int tries = 0; tries < 6; ++tries) {
    const auto& [from, to] = kLookAlike[r.below(std::size(kLookAlike))];
    const std::size_t at = text.find(from);
    if (at != std::string::npos) {
      text[at] = to;
      return text;
    }
  }
  const std::size_t m = text.find('m');
  if (m != std::string::npos) text.replace(m, 1, "rn");
  return text;
}

std::string field(std::string text) {
  text.resize(kFieldWidth, ' ');
  return text;
}

std::string digits(Random& r, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += static_cast<char>('0' + r.below(10));
  return out;
}

template <std::size_t N>
void take_place(Entity& e, Random& r, const Place (&places)[N], bool us) {
  const Place& known = r.pick(places);
  e.region = known.region;
  e.region_full = known.region_full;
  if (r.chance(0.5)) {
    e.town = known.town;
    e.code_prefix = known.code;
    return;
  }
  const std::size_t first = r.below(std::size(kFirstSyllables));
  const std::size_t last = r.below(std::size(kLastSyllables));
  e.town =
      std::string(kFirstSyllables[first]) + std::string(kLastSyllables[last]) + (us ? "" : "dorf");
  const std::size_t town = first * std::size(kLastSyllables) + last + (us ? 0 : 7);
  e.code_prefix = std::to_string(100 + (town * 37) % 900);
}

Entity make_entity(Random& r, const LabelledSetShape& shape) {
  Entity e;
  e.german = r.chance(0.3);
  e.company = r.chance(shape.company_share);
  e.given = r.below(std::size(kGiven));
  if (r.chance(0.3)) {
    e.family = std::string(r.pick(kFamily));
  } else {
    e.family = std::string(r.pick(kFirstSyllables)) + std::string(r.pick(kLastSyllables));
    if (r.chance(0.5)) e.family += std::string(r.pick(kLastSyllables));
  }
  if (e.company) {
    e.company_name = std::string(r.pick(kCompanyWords)) + " " + std::string(r.pick(kCompanyKinds));
    e.legal_form = std::string(r.pick(kLegalForms));
  }
  e.house = std::to_string(1 + r.below(400));
  if (r.chance(0.05)) e.house += static_cast<char>('a' + r.below(3));
  if (e.german) {
    e.street = r.chance(0.5) ? std::string(r.pick(kGermanStreets))
                             : std::string(r.pick(kFirstSyllables)) + "en";
    take_place(e, r, kGermanPlaces, false);
  } else {
    e.street = r.chance(0.5)
                   ? std::string(r.pick(kStreetNames))
                   : std::string(r.pick(kFirstSyllables)) + std::string(r.pick(kLastSyllables));
    e.street_type = r.below(std::size(kStreetTypes));
    take_place(e, r, kUsPlaces, true);
  }
  e.code = e.code_prefix + digits(r, 2);
  e.last_name_field = r.chance(0.7);
  return e;
}

// Writes one record of an entity; corrupt: with the corruptions of a copy.
std::string write_record(Random& r, const Entity& e, bool corrupt) {
  const Given& g = kGiven[e.given];
  std::string given(g.name), family(e.family);
  bool swapped = false, initial = false;
  std::string street_type;
  bool short_type = false;
  if (corrupt) {
    if (!g.familiar.empty() && r.chance(0.3)) given = std::string(g.familiar);
    if (r.chance(0.2)) family = typo(r, family);
    if (r.chance(0.1)) given = typo(r, given);
    if (r.chance(0.08)) swapped = true;
    if (r.chance(0.08)) initial = true;
    short_type = r.chance(0.5);
  }
  std::string name;
  if (initial)
    name = given.substr(0, 1) + ". " + family;
  else if (swapped)
    name = family + " " + given;
  else
    name = given + " " + family;
  std::string company;
  if (e.company) {
    company = e.company_name + (corrupt && r.chance(0.5) ? "" : " " + e.legal_form);
    if (corrupt && r.chance(0.15)) company = typo(r, company);
    // A company's record names a person in half the cases.
    if (!corrupt || r.chance(0.5))
      name = given + " " + family;
    else
      name.clear();
  }
  std::string street;
  if (e.german) {
    std::string word = e.street + (short_type ? "str."
                                              : "stra\xE1"
                                                "e");
    if (corrupt && r.chance(0.2))
      word = e.street +
             " Stra\xE1"
             "e";
    street = word + " " + e.house;
  } else {
    const StreetType& t = kStreetTypes[e.street_type];
    street = e.house + " " + e.street + " " + std::string(short_type ? t.short_form : t.full);
  }
  if (corrupt && r.chance(0.15)) street = typo(r, street);
  std::string town = e.town;
  if (e.german && corrupt && r.chance(0.3)) {
    // Umlauts typed as two letters: M\x81nchen as Muenchen.
    std::string spelt;
    for (char c : town) spelt += c == '\x81' ? "ue" : c == '\x94' ? "oe" : std::string(1, c);
    town = spelt;
  }
  if (corrupt && r.chance(0.1)) town = typo(r, town);
  std::string place = town;
  if (!e.german) {
    place += ", ";
    place += corrupt && r.chance(0.2) ? e.region_full : e.region;
  }
  std::string code = e.code;
  if (corrupt && r.chance(0.05)) std::swap(code[3], code[4]);
  std::string last = e.last_name_field && !swapped ? e.family : "";
  if (corrupt) {
    if (r.chance(0.1))
      code.clear();
    else if (r.chance(0.1))
      place.clear();
    if (r.chance(0.3)) last.clear();
    if (r.chance(0.05)) name = ocr(r, name);
    if (r.chance(0.05)) street = ocr(r, street);
    if (r.chance(0.15)) {
      name = upper(name);
      street = upper(street);
      place = upper(place);
      company = upper(company);
    }
  }
  return field(name) + field(company) + field(street) + field(place) + field(code) + field(last);
}

}  // namespace

LabelledSet make_labelled_set(const LabelledSetShape& shape) {
  Random r(shape.seed);
  LabelledSet set;
  set.records.reserve(shape.records + 8);
  std::uint32_t next_entity = 0;
  while (set.records.size() < shape.records) {
    const Entity e = make_entity(r, shape);
    const int copies =
        r.chance(shape.duplicated_share)
            ? 2 + static_cast<int>(r.below(static_cast<std::size_t>(shape.most_copies - 1)))
            : 1;
    const std::uint32_t id = next_entity++;
    for (int c = 0; c < copies; ++c) {
      set.records.push_back(write_record(r, e, c > 0));
      set.entity.push_back(id);
    }
    if (!e.company && r.chance(shape.household_share)) {
      // Another person of the family at the same address: another given name.
      Entity other = e;
      do other.given = r.below(std::size(kGiven));
      while (other.given == e.given);
      set.records.push_back(write_record(r, other, false));
      set.entity.push_back(next_entity++);
    }
  }
  // The records in no order, as a list that grew over the years.
  for (std::size_t i = set.records.size(); i > 1; --i) {
    const std::size_t j = r.below(i);
    std::swap(set.records[i - 1], set.records[j]);
    std::swap(set.entity[i - 1], set.entity[j]);
  }
  return set;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> true_pairs(const LabelledSet& set) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> by_entity;
  for (std::uint32_t i = 0; i < set.entity.size(); ++i) by_entity.emplace_back(set.entity[i], i);
  std::sort(by_entity.begin(), by_entity.end());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  for (std::size_t i = 0; i < by_entity.size(); ++i)
    for (std::size_t j = i + 1; j < by_entity.size() && by_entity[j].first == by_entity[i].first;
         ++j)
      pairs.emplace_back(by_entity[i].second, by_entity[j].second);
  for (auto& [a, b] : pairs)
    if (a > b) std::swap(a, b);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

PairQuality pair_quality(const LabelledSet& set,
                         std::vector<std::pair<std::uint32_t, std::uint32_t>> found) {
  for (auto& [a, b] : found)
    if (a > b) std::swap(a, b);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  const auto truth = true_pairs(set);
  PairQuality q;
  q.found = found.size();
  q.truth = truth.size();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> right;
  std::set_intersection(found.begin(), found.end(), truth.begin(), truth.end(),
                        std::back_inserter(right));
  q.right = right.size();
  q.precision = q.found == 0 ? 1.0 : static_cast<double>(q.right) / static_cast<double>(q.found);
  q.recall = q.truth == 0 ? 1.0 : static_cast<double>(q.right) / static_cast<double>(q.truth);
  q.f1 = q.precision + q.recall == 0 ? 0 : 2 * q.precision * q.recall / (q.precision + q.recall);
  return q;
}

}  // namespace recordia::testing
