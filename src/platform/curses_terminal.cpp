// The curses backend. ncursesw draws the cells; the keyboard is read as raw bytes from
// standard input with poll(), so the key decoder sees exactly what the terminal sends and
// no wait uses the processor. SIGTERM, SIGHUP and SIGINT only set a flag and wake the wait
// through a pipe; the program then ends at its next wait or screen update, after endwin().
// A fatal signal puts the terminal back from its handler with a prepared string of restore
// bytes and the saved terminal modes, then takes its default action.
//
// The screen follows the locale's character set: under UTF-8 every cell is drawn as its
// Unicode character; under any other character set nothing above 127 is written: lines,
// boxes and blocks come from the terminal's alternate character set (acsc) and the other
// characters are ASCII look-alikes, and typed bytes are read as the locale's characters.
// In the xterm family the terminal is asked to send Esc before an Alt key (metaSendsEscape).
// Under screen and tmux that request cannot reach the terminal outside them: the first byte
// that can only be an 8-bit Alt key shows the meta key notice on row 25 (meta_key_notice.h).
//
// A window smaller than 80 x 25 shows its size, the size needed and what to do instead of the
// screen; no key acts meanwhile (Ctrl-C ends the program), and the screen comes back as it was
// when the window is large enough again.
#include "platform/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
// curses names a macro timeout(), which is the key decoder's method here.
#undef timeout
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/jumps.h"
#include "platform/key_decoder.h"
#include "platform/key_text.h"
#include "platform/meta_key_notice.h"
#include "platform/row_shift.h"
#include "platform/small_window.h"

namespace recordia {

namespace {

// Ctrl-C: in raw mode the terminal sends it as a byte, which the decoder gives as this key.
constexpr char kCtrlC = 3;
// Cursor shapes by DECSCUSR: steady underline, steady block, and the terminal's default.
constexpr const char* kCursorUnderline = "\x1b[4 q";
constexpr const char* kCursorBlock = "\x1b[2 q";
constexpr const char* kCursorDefault = "\x1b[0 q";
// xterm's metaSendsEscape on and off: Alt-x arrives as Esc x, not as the 8-bit character.
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";
// A tone longer than this is cut short: the bell does not last anyway.
constexpr double kLongestToneSeconds = 2.0;
constexpr double kTicksPerSecond = 18.2;

// Standard text colours 0-7 (black, blue, green, cyan, red, magenta, brown, white) as curses
// colour numbers; 8-15 are the bright forms.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// ---- State shared with the signal handlers (async-signal-safe use only) ----

volatile sig_atomic_t g_quit_signal = 0;  // SIGTERM, SIGHUP or SIGINT received
volatile sig_atomic_t g_resized = 0;      // SIGWINCH received
volatile sig_atomic_t g_active = 0;       // the terminal is in program mode
int g_wake_write_fd = -1;
termios g_shell_termios{};
bool g_have_shell_termios = false;
std::array<char, 512> g_restore_bytes{};
std::size_t g_restore_length = 0;

void write_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Puts the terminal back without curses: safe inside a signal handler.
void emergency_restore() {
  if (!g_active) return;
  g_active = 0;
  write_all(STDOUT_FILENO, g_restore_bytes.data(), g_restore_length);
  if (g_have_shell_termios) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_termios);
}

void wake() {
  if (g_wake_write_fd >= 0) {
    int saved = errno;
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(g_wake_write_fd, &b, 1);
    errno = saved;
  }
}

void on_quit_signal(int sig) {
  if (g_quit_signal != 0) {
    // Asked twice: the program did not get to its orderly end, so end it now.
    emergency_restore();
    ::_exit(128 + sig);
  }
  g_quit_signal = sig;
  wake();
}

void on_resize_signal(int) {
  g_resized = 1;
  wake();
}

void on_fatal_signal(int sig) {
  emergency_restore();
  // The handler was installed with SA_RESETHAND: the default action ends the program.
  ::raise(sig);
}

void restore_at_exit() { emergency_restore(); }

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(sig, &action, nullptr);
}

// A terminfo string capability, or empty when the terminal lacks it.
std::string capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // tigetstr gives (char*)-1 for a name that is no string capability.
  if (value == nullptr || value == reinterpret_cast<char*>(-1))
    return {};  // NOLINT(performance-no-int-to-ptr)
  return value;
}

// The capability without its padding ("$<5>"), to be written directly.
std::string without_padding(std::string text) {
  for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
    std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

bool terminal_family_has_cursor_shapes() {
  if (!capability("Ss").empty()) return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  std::string_view name(term);
  return name.starts_with("xterm") || name.starts_with("tmux") || name.starts_with("screen");
}

bool terminal_is_xterm() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with("xterm");
}

// True when the locale's character set is UTF-8.
bool locale_is_utf8() {
  std::string codeset = nl_langinfo(CODESET);
  for (char& ch : codeset) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return codeset == "UTF-8" || codeset == "UTF8";
}

// The characters of the bytes 128-255 in the locale (0 where a byte alone is none).
std::array<char32_t, 128> locale_high_bytes() {
  std::array<char32_t, 128> table{};
  for (int b = 128; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    std::mbstate_t state{};
    wchar_t wide = 0;
    if (std::mbrtowc(&wide, &byte, 1, &state) == 1)
      table[static_cast<std::size_t>(b - 128)] = static_cast<char32_t>(wide);
  }
  return table;
}

std::int64_t now_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleep_for_ms(std::int64_t ms) {
  if (ms <= 0) return;
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
  while (::nanosleep(&left, &left) < 0 && errno == EINTR) {
  }
}

// The local date and time now, from the system clock.
std::tm local_now(double* fraction) {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  time_t seconds = ts.tv_sec;
  ::localtime_r(&seconds, &tm);
  if (fraction) *fraction = static_cast<double>(ts.tv_nsec) / 1e9;
  return tm;
}

}  // namespace

struct CursesTerminal::Impl {
  // Starts program mode: locale, curses, colours, the key table, the signal handlers.
  Impl();
  // Leaves program mode for good.
  void finish();

  // The colour pair of a foreground and a background: 1 + fg x 8 + bg with 16 levels (128
  // pairs); fg x 8 + bg with 8 levels (63 pairs, black on black having none).
  short colour_pair(int fg, int bg) const {
    return static_cast<short>(colour_levels == 16 ? 1 + fg * 8 + bg : fg * 8 + bg);
  }
  void draw(bool everything);
  // Moves the cells of the rows that changed by a sideways move with the terminal's insert-
  // and delete-character operations, on the terminal and in curses' copy of what it shows
  // (curscr), so that the update that follows writes only the cells of wanted that are new.
  // Needs drawn to be valid; runs before the update.
  void shift_rows(const Screen& wanted);
  // The terminal bytes that insert or delete count characters at the cursor ("" if none).
  std::string shift_code(RowShiftStep::Kind kind, int count) const;
  // The shortest bytes that move the cursor between two cells (rows and columns from 0).
  std::string move_code(int from_row, int from_column, int row, int column) const;

  // What the terminal's own rendition is set to: colours (-1: its default) and attributes.
  struct Rendition {
    int foreground = -1, background = -1;
    bool bold = false, blink = false, reverse = false, invisible = false;
    bool operator==(const Rendition&) const = default;
  };
  // The rendition curses gives a cell (its colour pair and attributes).
  Rendition rendition_of(const Cell& cell) const;
  // The bytes that take the terminal from rendition `from` to `to`: only what changes, a
  // reset first when an attribute is to go off.
  std::string rendition_code(const Rendition& from, const Rendition& to) const;
  // True when an update can be written here instead of through curses: the terminal takes
  // Unicode, can address the cursor and has what the renditions need.
  bool can_write_updates() const;
  // Writes the cells of shown that differ from drawn, straight to the terminal: rows moved
  // sideways first by the terminal's insert- and delete-character operations, the rendition
  // set only where it changes (and left as it is between updates), the cursor moved only
  // where the writing has not taken it. curses' own copy of the screen is left behind, so
  // every later curses drawing starts from a cleared screen (clearok). False, with nothing
  // written, when curses must draw it (the bottom right cell, which a terminal without
  // delayed wrapping would scroll for).
  bool write_update(const Screen& shown);
  // After curses drew: the terminal's rendition is its default and its cursor where curses
  // left it.
  void note_curses_drew();
  // The bytes that end the rendition left between updates, "" when it is the default.
  std::string rendition_reset();
  // Before curses draws or lets the terminal go: the terminal's rendition back to its
  // default and, when updates were written past curses, the cursor where curses last put it.
  void hand_back_to_curses();
  void draw_cell(int row, int column, const Cell& cell);
  void show_small_window_notice();
  // True while the window cannot show the whole screen.
  bool window_is_small() const { return window_too_small(COLS, LINES); }
  // While the window is too small no key acts: the keys decoded so far are dropped, and
  // Ctrl-C among them ends the program (QuitProgram) as Quit does.
  void drop_keys_while_small();
  void place_cursor();
  void handle_signals();
  void read_input();
  // Shows the meta key notice when the decoder has just dropped the first 8-bit Alt key.
  void note_meta_byte();
  void set_cursor_shape_code(const char* code);
  // Writes terminal bytes past curses (after what curses has buffered).
  void write_direct(const std::string& bytes);
  // The text of the screen model's rows for the shell (blank rows dropped), in the
  // terminal's character set.
  std::string screen_lines() const;

  KeyDecoder decoder;
  MetaKeyNotice meta_notice{false};
  bool utf8 = true;                            // the locale's character set is UTF-8
  std::string acs_letters;                     // the alternate-set letters terminfo gives (acsc)
  bool meta_sends_escape = false;              // CSI ? 1036 h was sent and is in force
  bool has_alternate_screen = false;           // terminfo has smcup
  std::string insert_one, insert_many;         // ich1 and ich (with its count), "" when absent
  std::string delete_one, delete_many;         // dch1 and dch
  std::string cursor_address, column_address;  // cup and hpa
  std::string right_one, right_many, left_one, left_many;  // cuf1, cuf, cub1, cub
  int wake_read_fd = -1;
  int colour_levels = 0;  // 16, 8 (bright as bold) or 0 (no colours)
  bool shapes_supported = false;
  const char* shape_written = nullptr;  // the DECSCUSR last sent, nullptr: none since start
  int cursor_visibility = -1;           // last curs_set value, -1: unknown
  bool small_window = false;
  bool hung_up = false;
  std::int64_t last_byte_ms = 0;
  std::string set_foreground, set_background, original_colours;             // setaf, setab, op
  std::string attributes_off, bold_on, blink_on, reverse_on, invisible_on;  // sgr0, bold...
  Rendition rendition;                      // the terminal's, as the updates left it
  int cursor_row = -1, cursor_column = -1;  // the terminal's cursor (from 0), -1: not known
  bool curses_behind = false;  // updates were written past curses, whose copy is now stale
  Screen model;                // what the program last asked to show
  Screen drawn;                // what the terminal shows
  bool drawn_valid = false;
};

CursesTerminal::Impl::Impl() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("recordia: standard input and output must be a terminal\n", stderr);
    std::exit(1);
  }
  std::setlocale(LC_ALL, "");
  utf8 = locale_is_utf8();
  if (!utf8) decoder.use_single_byte_charset(locale_high_bytes());
  g_have_shell_termios = ::tcgetattr(STDIN_FILENO, &g_shell_termios) == 0;

  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "recordia: cannot use the terminal type '%s'\n", term ? term : "");
    std::exit(1);
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);

  if (has_colors() && start_color() == OK) {
    // Every cell has colours of its own; between updates the terminal is left in its
    // default colours, which keeps the reset after each update short.
    use_default_colors();
    if (COLORS >= 16 && COLOR_PAIRS > 16 * 8)
      colour_levels = 16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8)
      colour_levels = 8;
    for (int fg = 0; fg < colour_levels; ++fg)
      for (int bg = 0; bg < 8; ++bg)
        if (short pair = colour_pair(fg, bg); pair > 0)
          init_pair(pair, static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
  }

  // What terminfo knows about this terminal's keys joins the built-in table.
  const std::pair<const char*, char> keys_of_terminfo[] = {
      {"kf1", scan::kF1},        {"kf13", scan::kShiftF1}, {"khome", scan::kHome},
      {"kend", scan::kEnd},      {"kpp", scan::kPgUp},     {"knp", scan::kPgDn},
      {"kich1", scan::kIns},     {"kdch1", scan::kDel},    {"kcuu1", scan::kUp},
      {"kcud1", scan::kDown},    {"kcub1", scan::kLeft},   {"kcuf1", scan::kRight},
      {"kEND5", scan::kCtrlEnd}, {"kcbt", scan::kShiftTab}};
  for (const auto& [name, scan_code] : keys_of_terminfo)
    decoder.add_sequence(capability(name), extended_key(scan_code));

  // The letters of the VT100 alternate character set this terminal can draw: the first of
  // each pair of acsc.
  const std::string acsc = capability("acsc");
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) acs_letters += acsc[i];
  has_alternate_screen = !capability("smcup").empty();
  insert_one = capability("ich1");
  insert_many = capability("ich");
  delete_one = capability("dch1");
  delete_many = capability("dch");
  cursor_address = capability("cup");
  column_address = capability("hpa");
  right_one = without_padding(capability("cuf1"));
  right_many = capability("cuf");
  left_one = without_padding(capability("cub1"));
  left_many = capability("cub");
  set_foreground = capability("setaf");
  set_background = capability("setab");
  original_colours = without_padding(capability("op"));
  attributes_off = without_padding(capability("sgr0"));
  bold_on = without_padding(capability("bold"));
  blink_on = without_padding(capability("blink"));
  reverse_on = without_padding(capability("rev"));
  invisible_on = without_padding(capability("invis"));

  const char* term = std::getenv("TERM");
  meta_notice = MetaKeyNotice(term_is_multiplexer(term != nullptr ? term : ""));
  shapes_supported = terminal_family_has_cursor_shapes();
  meta_sends_escape = terminal_is_xterm();
  std::string restore = without_padding(capability("sgr0")) + without_padding(capability("cnorm")) +
                        without_padding(capability("rmcup"));
  if (shapes_supported) restore += kCursorDefault;
  if (meta_sends_escape) restore += kMetaSendsEscapeOff;
  restore += "\r\n";
  g_restore_length = std::min(restore.size(), g_restore_bytes.size());
  std::memcpy(g_restore_bytes.data(), restore.data(), g_restore_length);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wake_read_fd = fds[0];
    g_wake_write_fd = fds[1];
  }
  g_active = 1;
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(restore_at_exit);
    at_exit_registered = true;
  }
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) install(sig, on_quit_signal, 0);
  install(SIGWINCH, on_resize_signal, SA_RESTART);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    install(sig, on_fatal_signal, SA_RESETHAND | SA_NODEFER);
  if (meta_sends_escape) write_direct(kMetaSendsEscapeOn);
  last_byte_ms = now_ms();
}

void CursesTerminal::Impl::write_direct(const std::string& bytes) {
  std::fflush(stdout);
  write_all(STDOUT_FILENO, bytes.data(), bytes.size());
}

std::string CursesTerminal::Impl::screen_lines() const {
  std::string lines;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string row;
    for (int c = 1; c <= kScreenColumns; ++c) row.push_back(static_cast<char>(model.cell(r, c).ch));
    std::size_t end = row.find_last_not_of(std::string(" \0\xFF", 3));
    if (end == std::string::npos) continue;
    row.resize(end + 1);
    lines += (utf8 ? cp437_to_utf8(row) : cp437_to_ascii(row)) + "\r\n";
  }
  return lines;
}

void CursesTerminal::Impl::finish() {
  if (!g_active) return;
  if (shape_written) {
    set_cursor_shape_code(kCursorDefault);
  }
  hand_back_to_curses();
  curs_set(1);
  endwin();
  if (meta_sends_escape) write_direct(kMetaSendsEscapeOff);
  // Without an alternate screen the last screen would stay with the shell's prompt on its
  // last row: the screen is cleared and the cursor put at the top left.
  if (!has_alternate_screen) write_direct(without_padding(capability("clear")));
  std::fflush(stdout);
  g_active = 0;
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    install(sig, SIG_DFL, 0);
  if (g_wake_write_fd >= 0) ::close(g_wake_write_fd);
  if (wake_read_fd >= 0) ::close(wake_read_fd);
  g_wake_write_fd = wake_read_fd = -1;
}

void CursesTerminal::Impl::set_cursor_shape_code(const char* code) {
  std::fflush(stdout);
  write_all(STDOUT_FILENO, code, std::strlen(code));
  shape_written = code;
}

void CursesTerminal::Impl::draw_cell(int row, int column, const Cell& cell) {
  attr_t attrs = A_NORMAL;
  short pair = 0;
  int fg = cell.attr.foreground & 15;
  int bg = cell.attr.background & 7;
  if (colour_levels == 16) {
    pair = colour_pair(fg, bg);
  } else if (colour_levels == 8) {
    if ((fg & 7) == 0 && bg == 0) {
      // Pair 0 is the terminal's default: black on black is white on black made invisible,
      // and dark grey on black is shown as white.
      pair = colour_pair(7, 0);
      if (fg == 0) attrs |= A_INVIS;
    } else {
      pair = colour_pair(fg & 7, bg);
      if (fg >= 8) attrs |= A_BOLD;
    }
  } else {
    if (bg != 0) attrs |= A_REVERSE;
    if (fg >= 8) attrs |= A_BOLD;
  }
  if (cell.attr.blink) attrs |= A_BLINK;
  if (!utf8) {
    // Nothing above 127 reaches the terminal: an alternate-set letter the terminal has, else
    // the look-alike.
    const AsciiTerminalForm form = cp437_ascii_form(cell.ch);
    chtype shown = static_cast<unsigned char>(form.look_alike);
    for (char letter : form.acs_letters)
      if (acs_letters.find(letter) != std::string::npos) {
        shown = NCURSES_ACS(letter);
        break;
      }
    mvaddch(row - 1, column - 1, shown | attrs | COLOR_PAIR(pair));
    return;
  }
  wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attrs, pair, nullptr);
  // The last cell of the window reports an error because the cursor cannot move past it;
  // the character is in place all the same.
  mvadd_wch(row - 1, column - 1, &shown);
}

void CursesTerminal::Impl::show_small_window_notice() {
  hand_back_to_curses();
  if (curses_behind) clearok(curscr, TRUE);
  erase();
  attrset(A_NORMAL);
  const std::vector<std::string> lines =
      wrap_words(small_window_message(COLS, LINES), COLS, std::max(LINES, 1));
  for (std::size_t i = 0; i < lines.size(); ++i)
    mvaddnstr(static_cast<int>(i), 0, lines[i].c_str(), std::max(COLS, 1));
  if (cursor_visibility != 0) {
    curs_set(0);
    cursor_visibility = 0;
  }
  refresh();
  note_curses_drew();
}

void CursesTerminal::Impl::drop_keys_while_small() {
  if (!window_is_small()) return;
  bool quit = false;
  while (decoder.has_key())
    if (decoder.take_key() == std::string(1, kCtrlC)) quit = true;
  if (quit) throw QuitProgram{};
}

void CursesTerminal::Impl::place_cursor() {
  const Cursor& cursor = model.cursor();
  int visibility = cursor.visible ? 1 : 0;
  if (visibility != cursor_visibility) {
    curs_set(visibility);
    cursor_visibility = visibility;
  }
  int row = std::clamp(cursor.row, 1, kScreenRows);
  int column = std::clamp(cursor.column, 1, kScreenColumns);
  move(row - 1, column - 1);
}

CursesTerminal::Impl::Rendition CursesTerminal::Impl::rendition_of(const Cell& cell) const {
  // As draw_cell gives the cell to curses: its colour pair's colours and its attributes.
  Rendition r;
  const int fg = cell.attr.foreground & 15;
  const int bg = cell.attr.background & 7;
  if (colour_levels == 16) {
    r.foreground = kCursesColour[fg & 7] + (fg & 8);
    r.background = kCursesColour[bg];
  } else if (colour_levels == 8) {
    if ((fg & 7) == 0 && bg == 0) {
      r.foreground = kCursesColour[7];
      r.background = kCursesColour[0];
      r.invisible = fg == 0;
    } else {
      r.foreground = kCursesColour[fg & 7];
      r.background = kCursesColour[bg];
      r.bold = fg >= 8;
    }
  } else {
    r.reverse = bg != 0;
    r.bold = fg >= 8;
  }
  r.blink = cell.attr.blink;
  return r;
}

std::string CursesTerminal::Impl::rendition_code(const Rendition& from, const Rendition& to) const {
  std::string out;
  Rendition at = from;
  if ((at.bold && !to.bold) || (at.blink && !to.blink) || (at.reverse && !to.reverse) ||
      (at.invisible && !to.invisible)) {
    // Attributes go off only all at once; the colours are then set again.
    out += attributes_off;
    at = Rendition{};
    if (from.foreground >= 0 || from.background >= 0) {
      out += original_colours;
      at.foreground = at.background = -2;  // not known: set again below
    }
  }
  if ((to.foreground < 0 && at.foreground >= 0) || (to.background < 0 && at.background >= 0)) {
    out += original_colours;
    at.foreground = at.background = -1;
  }
  if (to.bold && !at.bold) out += bold_on;
  if (to.blink && !at.blink) out += blink_on;
  if (to.reverse && !at.reverse) out += reverse_on;
  if (to.invisible && !at.invisible) out += invisible_on;
  const auto colour = [](const std::string& capability_text, int n) {
    const char* code = tiparm(capability_text.c_str(), n);
    return code != nullptr ? without_padding(code) : std::string();
  };
  if (to.foreground >= 0 && to.foreground != at.foreground)
    out += colour(set_foreground, to.foreground);
  if (to.background >= 0 && to.background != at.background)
    out += colour(set_background, to.background);
  return out;
}

bool CursesTerminal::Impl::can_write_updates() const {
  return utf8 && !cursor_address.empty() && !attributes_off.empty() &&
         (colour_levels == 0 ||
          (!set_foreground.empty() && !set_background.empty() && !original_colours.empty()));
}

bool CursesTerminal::Impl::write_update(const Screen& shown) {
  if (!(drawn.cell(kScreenRows, kScreenColumns) == shown.cell(kScreenRows, kScreenColumns)))
    return false;
  std::string out;
  int row = cursor_row, column = cursor_column;
  // The bytes that take the cursor from (from_row, from_column), -1 where not known, to
  // (to_row, to_column).
  const auto move = [this](int from_row, int from_column, int to_row, int to_column) {
    if (from_row == to_row && from_column == to_column) return std::string();
    std::string code;
    if (from_row >= 0 && from_column >= 0)
      code = move_code(from_row, from_column, to_row, to_column);
    if (code.empty()) {
      const char* cup = tiparm(cursor_address.c_str(), to_row, to_column);
      if (cup != nullptr) code = without_padding(cup);
    }
    return code;
  };

  // Rows moved sideways: by the terminal, and in drawn as the terminal does it.
  const bool can_insert = !insert_many.empty() || !insert_one.empty();
  const bool can_delete = !delete_many.empty() || !delete_one.empty();
  if (can_insert && can_delete) {
    for (int r = 1; r <= kScreenRows; ++r) {
      const std::span<Cell> now(&drawn.cell(r, 1), kScreenColumns);
      const std::span<const Cell> wanted(&shown.cell(r, 1), kScreenColumns);
      const std::vector<RowShiftStep> steps = plan_row_shift(now, wanted, can_insert, can_delete);
      if (steps.empty()) continue;
      std::string row_bytes;
      int row_at = row, column_at = column;
      bool made = true;
      for (const RowShiftStep& step : steps) {
        const std::string shift = shift_code(step.kind, step.count);  // the cursor stays
        made = made && !shift.empty();
        row_bytes += move(row_at, column_at, r - 1, step.column - 1) + shift;
        row_at = r - 1;
        column_at = step.column - 1;
      }
      if (!made) continue;
      out += row_bytes;
      row = row_at;
      column = column_at;
      apply_row_shift(now, steps);
    }
  }

  // The cells that differ.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      const Cell& want = shown.cell(r, c);
      if (drawn.cell(r, c) == want) continue;
      out += move(row, column, r - 1, c - 1);
      row = r - 1;
      const Rendition to = rendition_of(want);
      out += rendition_code(rendition, to);
      rendition = to;
      const char32_t ch = cp437_to_unicode(want.ch);
      append_utf8(out, ch);
      // After the last column the cursor waits to wrap; a character of another width moves
      // it as the terminal sees fit.
      column = c < kScreenColumns && ::wcwidth(static_cast<wchar_t>(ch)) == 1 ? c : -1;
    }

  const Cursor& cursor = model.cursor();
  const int to_row = std::clamp(cursor.row, 1, kScreenRows) - 1;
  const int to_column = std::clamp(cursor.column, 1, kScreenColumns) - 1;
  out += move(row, column, to_row, to_column);
  cursor_row = to_row;
  cursor_column = to_column;
  if (!out.empty()) write_direct(out);
  const int visibility = cursor.visible ? 1 : 0;
  if (visibility != cursor_visibility) {
    curs_set(visibility);
    cursor_visibility = visibility;
  }
  curses_behind = true;
  return true;
}

void CursesTerminal::Impl::note_curses_drew() {
  rendition = Rendition{};
  getyx(curscr, cursor_row, cursor_column);
  curses_behind = false;
}

std::string CursesTerminal::Impl::rendition_reset() {
  if (rendition == Rendition{}) return {};
  std::string out = attributes_off;
  if (rendition.foreground >= 0 || rendition.background >= 0) out += original_colours;
  rendition = Rendition{};
  return out;
}

void CursesTerminal::Impl::hand_back_to_curses() {
  std::string out = rendition_reset();
  if (curses_behind) {
    // curses' idea of where the cursor is becomes true again.
    int row = 0, column = 0;
    getyx(curscr, row, column);
    if (cursor_row != row || cursor_column != column) {
      std::string code = cursor_row >= 0 && cursor_column >= 0
                             ? move_code(cursor_row, cursor_column, row, column)
                             : std::string();
      if (code.empty()) {
        const char* cup = tiparm(cursor_address.c_str(), row, column);
        if (cup != nullptr) code = without_padding(cup);
      }
      out += code;
    }
  }
  if (!out.empty()) write_direct(out);
}

void CursesTerminal::Impl::draw(bool everything) {
  if (window_is_small()) {
    if (!small_window || everything) show_small_window_notice();
    small_window = true;
    drawn_valid = false;
    return;
  }
  const Screen shown = meta_notice.shown(model);
  if (!small_window && !everything && drawn_valid && can_write_updates() && write_update(shown)) {
    drawn = shown;
    if (shapes_supported) {
      const char* code = model.cursor().shape.start >= 5 ? kCursorUnderline : kCursorBlock;
      if (code != shape_written) set_cursor_shape_code(code);
    }
    return;
  }
  hand_back_to_curses();
  if (small_window || everything || !drawn_valid || curses_behind) {
    small_window = false;
    clearok(curscr, TRUE);
    erase();
    drawn_valid = false;
  }
  if (drawn_valid) shift_rows(shown);
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      const Cell& cell = shown.cell(r, c);
      if (!drawn_valid || !(drawn.cell(r, c) == cell)) draw_cell(r, c, cell);
    }
  place_cursor();
  wnoutrefresh(stdscr);
  doupdate();
  note_curses_drew();
  drawn = shown;
  drawn_valid = true;
  if (shapes_supported) {
    const char* code = model.cursor().shape.start >= 5 ? kCursorUnderline : kCursorBlock;
    if (code != shape_written) set_cursor_shape_code(code);
  }
}

std::string CursesTerminal::Impl::shift_code(RowShiftStep::Kind kind, int count) const {
  const bool insert = kind == RowShiftStep::Kind::Insert;
  const std::string& one = insert ? insert_one : delete_one;
  const std::string& many = insert ? insert_many : delete_many;
  if (count == 1 && !one.empty()) return without_padding(one);
  if (many.empty()) return {};
  const char* code = tiparm(many.c_str(), count);
  return code != nullptr ? without_padding(code) : std::string();
}

std::string CursesTerminal::Impl::move_code(int from_row, int from_column, int row,
                                            int column) const {
  if (from_row == row && from_column == column) return {};
  // A capability with its parameters filled in, "" when that fails.
  const auto filled = [](const std::string& capability_text, int a, int b = 0) {
    const char* code = tiparm(capability_text.c_str(), a, b);
    return code != nullptr ? without_padding(code) : std::string();
  };
  std::string best = filled(cursor_address, row, column);
  const auto consider = [&best](std::string code) {
    if (!code.empty() && (best.empty() || code.size() < best.size())) best = std::move(code);
  };
  if (from_row == row) {
    const int distance = column - from_column;
    const std::string& step = distance > 0 ? right_one : left_one;
    const std::string& steps = distance > 0 ? right_many : left_many;
    if (!column_address.empty()) consider(filled(column_address, column));
    if (!steps.empty()) consider(filled(steps, std::abs(distance)));
    if (!step.empty() && std::abs(distance) <= 4) {
      std::string repeated;
      for (int i = 0; i < std::abs(distance); ++i) repeated += step;
      consider(repeated);
    }
  }
  return best;
}

void CursesTerminal::Impl::shift_rows(const Screen& wanted_screen) {
  const bool can_insert = !insert_many.empty() || !insert_one.empty();
  const bool can_delete = !delete_many.empty() || !delete_one.empty();
  if (!can_insert || !can_delete || cursor_address.empty()) return;
  // The terminal's cursor is where the last update left it, which curses' copy of the
  // screen records; the bytes here put it back there, so curses' idea of it stays true.
  int home_row = 0, home_column = 0;
  getyx(curscr, home_row, home_column);
  // First the bytes of every move, each with its row's steps; nothing is done unless all of
  // them could be made.
  struct RowMove {
    int row;  // from 0
    std::vector<RowShiftStep> steps;
  };
  std::vector<RowMove> moves;
  std::string bytes;
  int at_row = home_row, at_column = home_column;
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::span<const Cell> shown(&drawn.cell(r, 1), kScreenColumns);
    const std::span<const Cell> wanted(&wanted_screen.cell(r, 1), kScreenColumns);
    std::vector<RowShiftStep> steps = plan_row_shift(shown, wanted, can_insert, can_delete);
    if (steps.empty()) continue;
    std::string row_bytes;
    int row_at = at_row, column_at = at_column;
    bool made = true;
    for (const RowShiftStep& step : steps) {
      const std::string move = move_code(row_at, column_at, r - 1, step.column - 1);
      const std::string shift = shift_code(step.kind, step.count);  // leaves the cursor in place
      const bool there = row_at == r - 1 && column_at == step.column - 1;
      made = made && !shift.empty() && (!move.empty() || there);
      row_bytes += move + shift;
      row_at = r - 1;
      column_at = step.column - 1;
    }
    if (!made) continue;
    bytes += row_bytes;
    at_row = row_at;
    at_column = column_at;
    moves.push_back({r - 1, std::move(steps)});
  }
  if (moves.empty()) return;
  const std::string back = move_code(at_row, at_column, home_row, home_column);
  if (back.empty() && (at_row != home_row || at_column != home_column)) return;
  write_direct(bytes + back);
  // curses' copy of the terminal moves the same way. The whole row is compared in the update,
  // so that every cell the move left wrong is written; drawn (what curses' own window holds)
  // is left as it is.
  cchar_t blank;
  const wchar_t space[2] = {L' ', L'\0'};
  setcchar(&blank, space, A_NORMAL, 0, nullptr);
  for (const RowMove& move : moves) {
    for (const RowShiftStep& step : move.steps) {
      wmove(curscr, move.row, step.column - 1);
      for (int i = 0; i < step.count; ++i) {
        if (step.kind == RowShiftStep::Kind::Insert)
          wins_wch(curscr, &blank);
        else
          wdelch(curscr);
      }
    }
    wtouchln(stdscr, move.row, 1, 1);
  }
  wmove(curscr, home_row, home_column);
}

void CursesTerminal::Impl::handle_signals() {
  if (wake_read_fd >= 0) {
    char drain[64];
    while (::read(wake_read_fd, drain, sizeof drain) > 0) {
    }
  }
  if (g_resized) {
    g_resized = 0;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    draw(true);
  }
  if (g_quit_signal != 0 || hung_up) {
    // Asked to end, or the terminal has gone. This happens only while the program waits or
    // shows the screen, never inside a file or printer write (all of which go straight to
    // the system), so ending here loses nothing; the status is that of the signal.
    int status = 128 + (g_quit_signal != 0 ? static_cast<int>(g_quit_signal) : SIGHUP);
    finish();
    std::exit(status);
  }
}

void CursesTerminal::Impl::read_input() {
  std::array<unsigned char, 256> bytes;
  ssize_t n = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    hung_up = true;  // the terminal has gone
    return;
  }
  for (ssize_t i = 0; i < n; ++i) decoder.add(bytes[static_cast<std::size_t>(i)]);
  last_byte_ms = now_ms();
  note_meta_byte();
}

void CursesTerminal::Impl::note_meta_byte() {
  if (decoder.take_meta_byte() && meta_notice.meta_byte_arrived()) draw(false);
}

CursesTerminal::CursesTerminal() : impl_(std::make_unique<Impl>()) {}

CursesTerminal::~CursesTerminal() { impl_->finish(); }

void CursesTerminal::present(const Screen& screen) {
  impl_->handle_signals();
  if (impl_->drawn_valid && !impl_->small_window &&
      screen.generation() == impl_->model.generation())
    return;
  impl_->model = screen;
  impl_->draw(false);
}

std::optional<std::string> CursesTerminal::read_key(int timeout_ms) {
  Impl& t = *impl_;
  const std::int64_t start = now_ms();
  for (;;) {
    t.handle_signals();
    std::int64_t now = now_ms();
    if (!t.decoder.has_key() && t.decoder.waiting() && now - t.last_byte_ms >= kEscapeDelayMs) {
      t.decoder.timeout();
      t.note_meta_byte();
    }
    t.drop_keys_while_small();
    if (t.decoder.has_key()) {
      // The notice stays until the key after it, which takes it away.
      if (t.meta_notice.key_delivered()) t.draw(false);
      return t.decoder.take_key();
    }

    // Wait for a byte, a signal, the end of the escape delay or the caller's time limit.
    std::int64_t wait = timeout_ms < 0 ? -1 : std::max<std::int64_t>(0, start + timeout_ms - now);
    if (t.decoder.waiting()) {
      std::int64_t escape_left = std::max<std::int64_t>(0, t.last_byte_ms + kEscapeDelayMs - now);
      wait = wait < 0 ? escape_left : std::min(wait, escape_left);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {t.wake_read_fd, POLLIN, 0}};
    int ready = ::poll(fds, t.wake_read_fd >= 0 ? 2 : 1, static_cast<int>(wait));
    if (ready < 0 && errno != EINTR) t.hung_up = true;
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      t.read_input();
      // Keys typed while the window is small are dropped before a resize is taken in.
      t.drop_keys_while_small();
    }
    if (ready > 0 && (fds[0].revents & POLLNVAL)) t.hung_up = true;
    if (t.decoder.has_key()) continue;
    if (ready == 0 && timeout_ms >= 0 && now_ms() - start >= timeout_ms) {
      // Time is up; an Esc waiting for its delay is delivered by a later call.
      t.handle_signals();
      return std::nullopt;
    }
  }
}

void CursesTerminal::beep() { ::beep(); }

void CursesTerminal::tone(double, double ticks) {
  ::beep();
  double seconds = std::clamp(ticks / kTicksPerSecond, 0.0, kLongestToneSeconds);
  sleep_for_ms(static_cast<std::int64_t>(std::lround(seconds * 1000)));
}

void CursesTerminal::sleep_ms(int ms) { sleep_for_ms(ms); }

std::int64_t CursesTerminal::monotonic_ms() { return now_ms(); }

std::string CursesTerminal::today() {
  std::tm tm = local_now(nullptr);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

double CursesTerminal::seconds_since_midnight() {
  double fraction = 0;
  std::tm tm = local_now(&fraction);
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

void CursesTerminal::suspend() {
  Impl& t = *impl_;
  if (t.shape_written) t.set_cursor_shape_code(kCursorDefault);
  t.hand_back_to_curses();
  endwin();
  if (t.meta_sends_escape) t.write_direct(kMetaSendsEscapeOff);
  // The shell starts below the rows the program wrote for it (the line telling how to return).
  std::fputs(t.screen_lines().c_str(), stdout);
  std::fflush(stdout);
}

void CursesTerminal::resume() {
  Impl& t = *impl_;
  reset_prog_mode();
  if (t.meta_sends_escape) t.write_direct(kMetaSendsEscapeOn);
  t.cursor_visibility = -1;
  t.shape_written = nullptr;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  t.draw(true);
}

}  // namespace recordia
