#include "search_bench_data.h"

#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace recordia::bench {

namespace {

constexpr std::array<std::string_view, 24> kFirst = {
    "Harriet",  "Osgood",   "Lucinda",    "Tobias",     "Agatha",     "Cornelius",
    "Mirela",   "Silas",    "Wilhelmina", "Jasper",     "Prudence",   "Ignatius",
    "Rosalind", "Thaddeus", "Hollis",     "Evangeline", "Clementine", "Barnaby",
    "Ottoline", "Leopold",  "Marguerite", "Augustin",   "Imogen",     "Percival"};
constexpr std::array<std::string_view, 24> kLast = {
    "Quenby",   "Fairweather", "Marrow",     "Wrenfield", "Pinchbeck", "Dray",
    "Oakhurst", "Thornquist",  "Crane",      "Holloway",  "Ashby",     "Pell",
    "Varga",    "Moorcroft",   "Greenhalgh", "Stroud",    "Ruiz",      "Whitlock",
    "Fry",      "Kestrel",     "Boyle",      "Ferrante",  "Blackwood", "Hume"};
constexpr std::array<std::string_view, 16> kStreet = {
    "Larkspur Lane", "Cobalt Avenue",   "Orchard Row",    "Millrace Court",
    "Heron Street",  "Quarry Road",     "Sable Drive",    "Beacon Hill Terrace",
    "Cedar Bend",    "Foxglove Circle", "Lantern Street", "Granary Row",
    "Willow Bank",   "Kiln Street",     "Prairie View",   "Ferry Landing"};
constexpr std::array<std::string_view, 16> kCity = {
    "Millbrook, OR",     "Denver, CO",        "Tallow Creek, KS", "Port Ellery, WA",
    "Lindale, TX",       "Ashgrove, VT",      "Fenwick, MI",      "Gull Harbor, ME",
    "Oxbow, NE",         "Mesa Verde, AZ",    "Kettle Falls, WA", "Cold Spring, MN",
    "Potter's Mill, PA", "Wichita Flats, KS", "Riverside, IA",    "Sandoval, NM"};
constexpr std::array<std::string_view, 12> kNote = {
    "call before noon",      "prefers email",      "ATTN: purchasing",    "net 30 terms",
    "renewal due in spring", "sample sent",        "no calls on Fridays", "catalog requested",
    "paid in full",          "back order pending", "new customer",        "gift list"};

// resize both pads short text with blanks and cuts long text, so record offsets stay multiples of
// 300.
std::string fit(std::string text) {
  text.resize(50, ' ');
  return text;
}

// The name in one of three letter cases.
std::string spelled(const std::string& name, unsigned variant) {
  std::string out = name;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    // Variant 0 keeps the name as given, 1 lowers every letter and 2 spares only the first
    // character: "HARRIET QUENBY" becomes "Harriet quenby".
    const bool lower = variant == 1 || (variant == 2 && i > 0);
    if (lower && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace

long generate_search_data(const std::string& folder, const std::string& file_name, long count,
                          const std::string& search_name) {
  std::ofstream records(folder + "/" + file_name, std::ios::binary);
  std::ofstream lines(folder + "/lines.txt", std::ios::binary);
  if (!records || !lines) throw std::runtime_error("cannot write into " + folder);
  std::mt19937 random(1993);
  auto pick = [&random](const auto& table) { return std::string(table[random() % table.size()]); };
  long with_name = 0;
  std::string record;
  for (long n = 1; n <= count; ++n) {
    std::string acct = "ACCT-" + std::to_string(100000 + n);
    std::array<std::string, 6> f = {
        acct + std::string(42 - acct.size(), ' ') + "       1",
        pick(kFirst) + " " + pick(kLast),
        std::to_string(1 + random() % 9999) + " " + pick(kStreet),
        pick(kCity),
        std::to_string(10000 + random() % 89999) + "  (555) " +
            std::to_string(100 + random() % 900) + "-" + std::to_string(1000 + random() % 9000),
        pick(kNote) + "; " + pick(kNote),
    };
    if (random() % 100 == 0) {
      // The name in a field of its own choosing, in one of three spellings.
      const unsigned variant = static_cast<unsigned>(random() % 3);
      const std::size_t k = 1 + random() % 5;
      f[k] = spelled(search_name, variant) + " " + f[k];
      ++with_name;
    }
    record.clear();
    for (const std::string& field : f) record += fit(field);
    records.write(record.data(), static_cast<std::streamsize>(record.size()));
    lines.write(record.data(), static_cast<std::streamsize>(record.size()));
    lines.put('\n');
  }
  std::ofstream cnt(folder + "/" + file_name + ".CNT", std::ios::binary);
  cnt << (count + 1) << "\r\n";
  return with_name;
}

}  // namespace recordia::bench
