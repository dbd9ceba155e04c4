/*
 * Turns a C strftime date pattern into a Qt date format. With the GNU C library, it also reads and
 * applies the short date pattern of the user's LC_TIME locale. QtFormatWriter takes a pattern
 * through Add, which holds literal text back and writes it before the next field, and then through
 * Finish, which writes what is left. Any directive without a Qt form refuses the whole pattern.
 * OpenUserTime opens the locale and checks its encoding. SystemShortDatePattern,
 * SystemShortDateWriter and SystemShortDateQtFormat start from it; on other C libraries they give
 * no result.
 */
#include "clib/short_date_pattern.h"

#include "base/utf8.h"

#include <algorithm>
#include <cstddef>
// locale.h also tells which C library this is.
#include <locale.h>

#if defined(__GLIBC__)
#include <langinfo.h>

#include <memory>
#include <type_traits>
#include <utility>
#endif

namespace velbor {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The cast makes bytes from 0x80 up non-ASCII even where char is signed.
bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// Call Add for the whole pattern, then Finish once. A false Add leaves the writer's output
// unusable.
class QtFormatWriter {
  public:
    // False as soon as the pattern holds something Qt cannot show.
    bool Add(std::string_view pattern) {
        // After a '%', any run of '_', '-' or '0' flags is read and the last one wins, so "%-d"
        // gives "d".
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != '%') {
                literal_ += pattern[i];
                continue;
            }
            char pad = 0;
            ++i;
            for (; i < pattern.size(); ++i) {
                const char flag = pattern[i];
                if (flag == '^' || flag == '#') {
                    return false;
                }
                if (flag != '_' && flag != '-' && flag != '0') {
                    break;
                }
                pad = flag;
            }
            // A '%' or flag run at the very end of the pattern leaves no directive and refuses the
            // pattern.
            if (i == pattern.size() || !AddDirective(pattern[i], pad)) {
                return false;
            }
        }
        return true;
    }

    // std::nullopt for a format without a single date field.
    std::optional<std::string> Finish() {
        FlushLiteral();
        if (!anyField_) {
            return std::nullopt;
        }
        return std::move(format_);
    }

  private:
    // Only day and month take a pad flag; every other directive refuses one. %e pads with spaces,
    // which Qt lacks, so it becomes "d", or "dd" with '0'.
    bool AddDirective(char directive, char pad) {
        const bool unpadded = pad == '-' || pad == '_';
        switch (directive) {
        case 'd':
            return AddField(unpadded ? "d" : "dd");
        case 'e':
            return AddField(pad == '0' ? "dd" : "d");
        case 'm':
            return AddField(unpadded ? "M" : "MM");
        default:
            break;
        }
        if (pad != 0) {
            return false;
        }
        switch (directive) {
        case 'Y':
            return AddField("yyyy");
        case 'y':
            return AddField("yy");
        case 'b':
        case 'h':
            return AddField("MMM");
        case 'B':
            return AddField("MMMM");
        case 'a':
            return AddField("ddd");
        case 'A':
            return AddField("dddd");
        case 'D':
            // %D and %F go back through Add, so their parts get the same field and literal
            // handling. "%F" becomes "yyyy-MM-dd".
            return Add("%m/%d/%y");
        case 'F':
            return Add("%Y-%m-%d");
        case '%':
            literal_ += '%';
            return true;
        case 'n':
            literal_ += '\n';
            return true;
        case 't':
            literal_ += '\t';
            return true;
        default:
            return false;
        }
    }

    // Literal text is written first, so a pending literal ends the run of the previous field.
    bool AddField(std::string_view field) {
        FlushLiteral();
        // Qt reads a run of one letter as one field, so "dd" then "d" would be "ddd".
        if (field.front() == lastFieldLetter_) {
            // "%d%e" would give "dd" then "d"; the whole pattern is refused instead.
            return false;
        }
        format_ += field;
        lastFieldLetter_ = field.front();
        anyField_ = true;
        return true;
    }

    // Writes the pending literal and resets lastFieldLetter_, since literal text keeps the fields
    // on either side apart: "%d.%d" gives "dd.dd".
    void FlushLiteral() {
        if (literal_.empty()) {
            return;
        }
        // Qt reads ASCII letters as fields; quoting everything beyond plain ASCII
        // punctuation too keeps the text literal whatever Qt takes for a letter.
        const bool quoted = std::any_of(literal_.begin(), literal_.end(),
                                        [](char c) { return IsAsciiLetter(c) || !IsAscii(c); });
        // A literal " de " becomes "' de '". Plain punctuation such as "/" or "-" stays unquoted.
        if (quoted) {
            format_ += '\'';
        }
        for (const char c : literal_) {
            // Qt reads two apostrophes as one literal apostrophe, both inside and outside quotes.
            if (c == '\'') {
                format_ += "''";
            } else {
                format_ += c;
            }
        }
        if (quoted) {
            format_ += '\'';
        }
        literal_.clear();
        lastFieldLetter_ = 0;
    }

    std::string format_;
    std::string literal_;
    // The letter of the field written last, while no literal text has followed it.
    char lastFieldLetter_ = 0;
    bool anyField_ = false;
};

#if defined(__GLIBC__)
// Also matches codeset forms such as "C.UTF-8".
bool IsCOrPosix(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("POSIX.");
}
#endif

} // namespace

// Bytes are checked as UTF-8 first, because the writer copies them one by one and judges each
// non-ASCII byte alone.
std::optional<std::string> QtDateFormatFromPattern(std::string_view pattern) {
    if (!IsValidUtf8(pattern)) {
        return std::nullopt;
    }
    QtFormatWriter writer;
    if (!writer.Add(pattern)) {
        return std::nullopt;
    }
    return writer.Finish();
}

namespace {

#if defined(__GLIBC__)
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

// The user's time locale and its short date pattern, where SystemShortDatePattern has one.
struct UserTime {
    // Freed with freelocale when the UserTime goes.
    LocaleHandle locale{nullptr, &freelocale};
    std::string pattern;
    // Whether LC_TIME's codeset is UTF-8. If not, only all-ASCII patterns and output are kept.
    bool utf8 = false;
};

std::optional<UserTime> OpenUserTime() {
    // "" has the C library resolve LC_ALL, LC_TIME and LANG; the other categories stay C.
    UserTime user;
    // Only LC_TIME is taken from the environment; the new locale is built from scratch, not from
    // the current one.
    user.locale.reset(newlocale(LC_TIME_MASK, "", locale_t{}));
    if (user.locale == nullptr) {
        return std::nullopt;
    }
    // _NL_LOCALE_NAME is a GNU extension giving the resolved name, such as "C" or "de_DE.UTF-8".
    const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), user.locale.get());
    if (name == nullptr) {
        return std::nullopt;
    }
    const char* pattern =
        IsCOrPosix(name) ? kNoRegionPattern.data() : nl_langinfo_l(D_FMT, user.locale.get());
    if (pattern == nullptr || *pattern == '\0') {
        return std::nullopt;
    }
    user.pattern = pattern;
    const char* codeset = nl_langinfo_l(_NL_TIME_CODESET, user.locale.get());
    user.utf8 = codeset != nullptr && std::string_view(codeset) == "UTF-8";
    // Bytes in another codeset cannot be read as UTF-8 downstream, so such a pattern is refused
    // unless it is plain ASCII.
    if (!user.utf8 && !std::all_of(user.pattern.begin(), user.pattern.end(), IsAscii)) {
        return std::nullopt;
    }
    return user;
}
#endif

} // namespace

// Opens and frees the locale on each call.
std::optional<std::string> SystemShortDatePattern() {
#if defined(__GLIBC__)
    std::optional<UserTime> user = OpenUserTime();
    if (!user) {
        return std::nullopt;
    }
    return std::move(user->pattern);
#else
    return std::nullopt;
#endif
}

#if defined(__GLIBC__)
struct SystemShortDateWriter::UserLocale {
    UserTime time;
};
#else
struct SystemShortDateWriter::UserLocale {};
#endif

// Opens the locale once. On failure user_ stays null and every Write gives std::nullopt.
SystemShortDateWriter::SystemShortDateWriter() {
#if defined(__GLIBC__)
    if (std::optional<UserTime> time = OpenUserTime()) {
        user_ = std::make_unique<UserLocale>(UserLocale{std::move(*time)});
    }
#endif
}

// Defaulted here, after UserLocale's definition, so the owned UserLocale is a complete type where
// it is destroyed.
SystemShortDateWriter::~SystemShortDateWriter() = default;

std::optional<std::string> SystemShortDateWriter::Write(const std::tm& date) const {
#if defined(__GLIBC__)
    if (user_ == nullptr) {
        return std::nullopt;
    }
    // strftime_l returns 0 when the text does not fit these 256 bytes, and also for empty output;
    // both give std::nullopt.
    char text[256];
    // The locale's own %x pattern, but kNoRegionPattern under C or POSIX.
    const std::size_t length =
        strftime_l(text, sizeof text, user_->time.pattern.c_str(), &date, user_->time.locale.get());
    const std::string_view written(text, length);
    if (length == 0 ||
        (!user_->time.utf8 && !std::all_of(written.begin(), written.end(), IsAscii))) {
        return std::nullopt;
    }
    return std::string(written);
#else
    static_cast<void>(date);
    return std::nullopt;
#endif
}

// Opens the locale anew on each call; a kept SystemShortDateWriter opens it once for many dates.
std::optional<std::string> SystemShortDateText(const std::tm& date) {
    return SystemShortDateWriter().Write(date);
}

// No result if either the locale pattern or its conversion to Qt fails.
std::optional<std::string> SystemShortDateQtFormat() {
    const std::optional<std::string> pattern = SystemShortDatePattern();
    if (!pattern) {
        return std::nullopt;
    }
    return QtDateFormatFromPattern(*pattern);
}

} // namespace velbor
