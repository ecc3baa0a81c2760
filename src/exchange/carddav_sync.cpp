#include "exchange/carddav_sync.h"

#include <map>
#include <optional>
#include <set>

#include "data/history_step.h"
#include "data/record_layout.h"
#include "exchange/contact_layout.h"
#include "exchange/contact_record.h"
#include "exchange/vcard_merge.h"
#include "exchange/vcard_reader.h"
#include "exchange/vcard_writer.h"

namespace recordia {

namespace {

constexpr int kMostRounds = 3;            // a sync that met changes made meanwhile goes round again
constexpr int kMostUidAttempts = 8;       // UIDs tried for a new contact whose place is taken
constexpr long kStateWrittenEvery = 200;  // server writes between rewrites of the sync state
constexpr std::size_t kManyRewrites = 64;  // records rewritten in place that make a bulk step

bool is_blank(std::string_view record) {
  for (char ch : record)
    if (ch != ' ' && ch != '\0') return false;
  return true;
}

const std::string kBlankRecord(kRecordLength, ' ');

// The path of a URL: what the server's listings name a contact by.
std::string path_of(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const std::size_t slash = url.find('/', scheme + 3);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

enum class Side { unchanged, changed, gone };

struct Round {
  DataFile& data;
  SyncState& state;
  CarddavClient& client;
  const std::string& book;
  const std::string& own_country;
  const std::function<void()>& progress;
  SyncOutcome& outcome;
  LayoutRoles roles;
  ContactTally tally;
  SyncState& saved;  // the state as NAME.SYN holds it

  // Rewrites NAME.SYN when the state changed since it was last read or written.
  void save_state() {
    if (state == saved) return;
    write_sync_state(data.fs, data.state.current_file_name, state);
    saved = state;
  }

  // The record of a card in the data file's layout; nothing when the card cannot be read.
  // What changed on the way is tallied, unless quietly.
  std::optional<std::string> record_of(const std::string& card, bool quietly = false) {
    VcardReader reader(card);
    Contact contact;
    long line = 0;
    if (reader.next_contact(contact, line) != VcardReader::Next::record) return std::nullopt;
    std::string record;
    ContactTally unseen;
    append_contact_record(contact, roles, own_country, line, record, quietly ? unseen : tally);
    return record;
  }

  // The card that carries a record changed here over the server's card: the record's lines
  // in place of the server's, except those the server's card holds in a form that reads as
  // the same record (a name longer than a field, cut in the record, stays whole).
  std::string update_of(const std::string& server_card, const std::string& record,
                        const std::string& uid) {
    const std::string own = card_of(record, uid);
    std::set<std::string> kept;
    std::string merged = merged_card(server_card, own, own_country);
    for (const char* name : {"FN", "N", "ORG", "ADR"}) {
      kept.insert(name);
      std::string trial = merged_card(server_card, own, own_country, kept);
      if (record_of(trial, true) == record)
        merged = std::move(trial);
      else
        kept.erase(name);
    }
    return merged;
  }

  std::string card_of(std::string_view record, const std::string& uid) {
    std::string card;
    append_vcard(card, record, roles, uid);
    return card;
  }

  // Runs one round; true when the server changed under it and another round is wanted.
  bool run();
};

}  // namespace

std::string card_uid(std::string_view card) {
  for (const std::string& line : unfolded_lines(card)) {
    if (line.size() < 4) continue;
    std::string head = line.substr(0, 4);
    for (char& ch : head) ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    if (head == "UID:" || head == "UID;") {
      const std::size_t colon = line.find(':');
      return line.substr(colon + 1);
    }
  }
  return {};
}

namespace {

bool Round::run() {
  DataFileState& s = data.state;
  RecordFile& file = data.records;
  const std::string& name = s.current_file_name;
  CarddavFailure failure;
  if (progress) progress();

  // What the server holds now: every contact's href and ETag.
  const bool same_book = state.book == book;
  std::optional<BookChanges> changes =
      client.changes_since(book, same_book ? state.token : std::string(), failure);
  if (!changes) {
    outcome.failure = failure.what;
    return false;
  }
  std::map<std::string, std::string> server;
  if (changes->incremental) {
    for (const auto& [number, entry] : state.records) server[entry.href] = entry.etag;
    for (const std::string& href : changes->removed) server.erase(href);
    for (const auto& [href, etag] : changes->present) server[href] = etag;
  } else {
    server = changes->present;
  }

  // The records as they are now.
  file.open(name);
  const long count = std::min(s.record_count(), file.complete_records());
  std::vector<std::string> records(static_cast<std::size_t>(count) + 1);
  for (long n = 1; n <= count;) {
    std::string_view block = file.records_from(n);
    if (block.empty()) break;
    for (std::size_t k = 0; k + kRecordLength <= block.size() && n <= count; k += kRecordLength)
      records[static_cast<std::size_t>(n++)] = std::string(block.substr(k, kRecordLength));
  }
  auto record = [&](long n) -> const std::string& {
    return n >= 1 && n <= count && !records[static_cast<std::size_t>(n)].empty()
               ? records[static_cast<std::size_t>(n)]
               : kBlankRecord;
  };

  // Each side of each record in step last time.
  std::map<std::string, long> linked;  // href -> record
  std::set<std::string> to_fetch;
  struct Pair {
    long number;
    SyncEntry entry;
    Side here, there;
  };
  std::vector<Pair> pairs;
  for (const auto& [number, entry] : state.records) {
    linked[entry.href] = number;
    const std::string& now = record(number);
    const Side here = record_hash(now) == entry.hash ? Side::unchanged
                      : is_blank(now)                ? Side::gone
                                                     : Side::changed;
    const auto it = server.find(entry.href);
    const Side there = it == server.end()                                ? Side::gone
                       : it->second == entry.etag && !entry.etag.empty() ? Side::unchanged
                                                                         : Side::changed;
    if (there == Side::changed || (here == Side::changed && there == Side::unchanged))
      to_fetch.insert(entry.href);
    pairs.push_back({number, entry, here, there});
  }
  for (const auto& [href, etag] : server)
    if (linked.count(href) == 0) to_fetch.insert(href);

  std::map<std::string, ContactVersion> cards;
  if (!to_fetch.empty()) {
    std::optional<std::vector<ContactVersion>> fetched = client.fetch_contacts(
        book, std::vector<std::string>(to_fetch.begin(), to_fetch.end()), failure);
    if (!fetched) {
      file.close();
      outcome.failure = failure.what;
      return false;
    }
    for (ContactVersion& version : *fetched) cards[version.href] = std::move(version);
  }
  if (progress) progress();

  // The records new here, by their bytes: a contact that holds the same is their contact.
  std::multimap<std::string, long> unlinked;
  std::set<long> linked_records;
  for (const auto& [number, entry] : state.records) linked_records.insert(number);
  for (long n = 1; n <= count; ++n)
    if (linked_records.count(n) == 0 && !is_blank(record(n))) unlinked.emplace(record(n), n);

  // What is written here, and the state it leads to.
  std::map<long, std::string> rewrites;
  std::string appended;
  long next = s.next_record_number;
  std::map<long, SyncEntry> entries = state.records;
  // Records changed here whose contact is gone from the server: sent again unless a contact
  // new on the server holds the same.
  std::set<long> changed_but_gone;
  // The record a server's contact goes to: the one new here that holds the same, else a new
  // record at the end.
  auto place_new = [&](const std::string& bytes) {
    auto same = unlinked.find(bytes);
    if (same != unlinked.end()) {
      const long n = same->second;
      unlinked.erase(same);
      changed_but_gone.erase(n);
      return n;
    }
    appended += bytes;
    ++outcome.records_added;
    return next++;
  };
  auto entry_for = [](const ContactVersion& card, const std::string& bytes) {
    return SyncEntry{card_uid(card.card), card.href, card.etag, record_hash(bytes)};
  };
  struct Send {
    enum Kind { update, remove } kind;
    long number;
    SyncEntry entry;
    std::string card;
  };
  std::vector<Send> sends;
  // Records that go to the server as new contacts: by number, with a UID to keep if any.
  std::map<long, std::string> creations;
  std::map<long, std::string> kept_uids;  // of records whose contact is gone

  for (Pair& p : pairs) {
    const auto card = cards.find(p.entry.href);
    if (p.there != Side::gone && card == cards.end() && p.there == Side::changed)
      p.there = Side::gone;  // gone between the listing and the fetch
    std::optional<std::string> theirs;
    if (card != cards.end()) theirs = record_of(card->second.card);
    if (card != cards.end() && !theirs) {
      outcome.conflicts.push_back("record " + std::to_string(p.number) + ": the server's contact " +
                                  p.entry.href + " cannot be read; both left as they are");
      continue;
    }
    const std::string& mine = record(p.number);
    const std::string number = std::to_string(p.number);
    if (p.here == Side::unchanged && p.there == Side::unchanged) continue;
    if (p.there == Side::changed && theirs && *theirs == mine) {
      entries[p.number] = entry_for(card->second, mine);  // both hold the same
      continue;
    }
    if (p.here == Side::unchanged && p.there == Side::changed) {
      rewrites[p.number] = *theirs;
      entries[p.number] = entry_for(card->second, *theirs);
      ++outcome.records_changed;
    } else if (p.here == Side::unchanged && p.there == Side::gone) {
      if (!is_blank(mine)) {
        rewrites[p.number] = kBlankRecord;
        ++outcome.records_deleted;
      }
      entries.erase(p.number);
    } else if (p.here == Side::changed && p.there == Side::unchanged) {
      if (card == cards.end()) {  // deleted between the listing and the fetch
        entries.erase(p.number);
        kept_uids[p.number] = p.entry.uid;
        unlinked.emplace(mine, p.number);
        changed_but_gone.insert(p.number);
        continue;
      }
      sends.push_back(
          {Send::update, p.number, p.entry, update_of(card->second.card, mine, p.entry.uid)});
    } else if (p.here == Side::changed && p.there == Side::changed) {
      const long moved = place_new(*theirs);
      entries[moved] = entry_for(card->second, *theirs);
      entries.erase(p.number);
      unlinked.emplace(mine, p.number);
      outcome.conflicts.push_back("record " + number +
                                  ": changed here and on the server; the server's version is "
                                  "record " +
                                  std::to_string(moved) + ", and record " + number +
                                  " goes to the server as a new contact");
    } else if (p.here == Side::changed && p.there == Side::gone) {
      entries.erase(p.number);
      kept_uids[p.number] = p.entry.uid;
      unlinked.emplace(mine, p.number);
      changed_but_gone.insert(p.number);
    } else if (p.here == Side::gone && p.there == Side::unchanged) {
      sends.push_back({Send::remove, p.number, p.entry, {}});
    } else if (p.here == Side::gone && p.there == Side::changed) {
      rewrites[p.number] = *theirs;
      entries[p.number] = entry_for(card->second, *theirs);
      outcome.conflicts.push_back("record " + number +
                                  ": deleted here, changed on the server; brought back from the "
                                  "server");
    } else {  // deleted on both sides
      entries.erase(p.number);
    }
  }
  // Contacts new on the server.
  for (const auto& [href, etag] : server) {
    if (linked.count(href) != 0) continue;
    const auto card = cards.find(href);
    if (card == cards.end()) continue;
    std::optional<std::string> theirs = record_of(card->second.card);
    if (!theirs || is_blank(*theirs)) {
      ++outcome.contacts_left_out;
      continue;
    }
    const long n = place_new(*theirs);
    entries[n] = entry_for(card->second, *theirs);
  }
  // Records new here that no contact holds.
  for (const auto& [bytes, n] : unlinked) {
    const auto kept = kept_uids.find(n);
    creations.emplace(n, kept == kept_uids.end() ? std::string() : kept->second);
  }
  for (long n : changed_but_gone)
    outcome.conflicts.push_back("record " + std::to_string(n) +
                                ": changed here, deleted on the server; sent to the server again");

  // The records first, as one step of the data file's history (so that --undo takes the
  // sync's local side back) and one change of the record file, made durable before NAME.SYN
  // says that they are in step.
  if (!rewrites.empty() || !appended.empty()) {
    const long first_new = s.next_record_number;
    HistoryStep step(data, "sync with " + book);
    if (rewrites.size() > kManyRewrites) step.expect_many();
    file.begin_batch();
    try {
      for (const auto& [n, bytes] : rewrites) file.write_bytes(n, bytes);
      if (!appended.empty()) file.write_records(first_new, appended);
      file.sync();
      s.next_record_number = next;
      data.write_count_file();
      file.commit_changes();
      step.commit();
    } catch (...) {
      s.next_record_number = first_new;
      try {
        file.take_back_changes();
      } catch (...) {
        // The journal stays: the next opening of the data file takes the change back.
      }
      file.close();
      throw;
    }
    for (const auto& [n, bytes] : rewrites) records[static_cast<std::size_t>(n)] = bytes;
  }
  file.close();
  state.book = book;
  state.records = entries;
  save_state();
  if (progress) progress();

  // Then the server, one contact at a time.
  bool again = false;
  long written = 0;
  auto checkpoint = [&] {
    if (++written % kStateWrittenEvery == 0) save_state();
    if (progress) progress();
  };
  auto current_record = [&](long n) -> std::string {
    for (const auto& [m, bytes] : rewrites)
      if (m == n) return bytes;
    return record(n);
  };
  for (const Send& send : sends) {
    if (send.kind == Send::update) {
      std::string etag;
      const CarddavClient::Outcome got =
          client.put_contact(book, send.entry.href, send.card, send.entry.etag, etag, failure);
      if (got == CarddavClient::Outcome::failed) {
        outcome.failure = failure.what;
        break;
      }
      if (got == CarddavClient::Outcome::done) {
        SyncEntry entry = send.entry;
        entry.etag = etag;
        entry.hash = record_hash(current_record(send.number));
        state.records[send.number] = entry;
        ++outcome.contacts_changed;
      } else {
        again = true;  // changed or deleted on the server meanwhile: seen again next round
      }
    } else {
      const CarddavClient::Outcome got =
          client.delete_contact(book, send.entry.href, send.entry.etag, failure);
      if (got == CarddavClient::Outcome::failed) {
        outcome.failure = failure.what;
        break;
      }
      if (got == CarddavClient::Outcome::precondition_failed) {
        again = true;
      } else {
        state.records.erase(send.number);
        ++outcome.contacts_deleted;
      }
    }
    checkpoint();
  }
  for (const auto& [n, kept_uid] : creations) {
    if (!outcome.failure.empty()) break;
    const std::string bytes = current_record(n);
    bool placed = false;
    for (int attempt = 0; attempt < kMostUidAttempts && !placed; ++attempt) {
      const std::string uid =
          attempt == 0 && !kept_uid.empty() ? kept_uid : derived_record_uid(name, n, attempt);
      std::string file_part = uid.starts_with("urn:uuid:") ? uid.substr(9) : uid;
      for (char& ch : file_part)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
              ch == '-'))
          ch = '-';
      const std::string href = path_of(resolve_reference(book, file_part + ".vcf"));
      std::string etag;
      const CarddavClient::Outcome got =
          client.put_contact(book, href, card_of(bytes, uid), std::string(), etag, failure);
      if (got == CarddavClient::Outcome::failed) {
        outcome.failure = failure.what;
        break;
      }
      if (got == CarddavClient::Outcome::done) {
        state.records[n] = {uid, href, etag, record_hash(bytes)};
        ++outcome.contacts_added;
        placed = true;
        continue;
      }
      // Something is there already: this record's contact from a sync cut short, else
      // another contact, and the next UID is tried.
      std::optional<std::vector<ContactVersion>> there =
          client.fetch_contacts(book, {href}, failure);
      if (!there) {
        outcome.failure = failure.what;
        break;
      }
      for (const ContactVersion& version : *there) {
        if (record_of(version.card) == bytes) {
          state.records[n] = {card_uid(version.card), href, version.etag, record_hash(bytes)};
          placed = true;
        }
      }
    }
    if (!placed && outcome.failure.empty())
      outcome.conflicts.push_back("record " + std::to_string(n) +
                                  ": the server took none of the places tried for it");
    checkpoint();
  }
  if (outcome.failure.empty() && !again) state.token = changes->token;
  save_state();
  for (const std::string& line : tally.summary()) outcome.notices.push_back(line);
  return again && outcome.failure.empty();
}

}  // namespace

SyncOutcome sync_with_address_book(DataFile& data, SyncState& state, CarddavClient& client,
                                   const std::string& book, const std::string& own_country,
                                   const std::function<void()>& progress) {
  SyncOutcome outcome;
  const LayoutRoles roles = layout_roles(data.state.field_captions);
  SyncState saved = state;
  for (int round = 0; round < kMostRounds; ++round) {
    Round r{data, state, client, book, own_country, progress, outcome, roles, {}, saved};
    if (!r.run()) break;
  }
  return outcome;
}

}  // namespace recordia
