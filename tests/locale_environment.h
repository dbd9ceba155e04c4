#pragma once

#include <locale.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

namespace velbor::test {

// Whether the C library has time data for the locale `name`.
inline bool IsInstalled(const char* name) {
    const locale_t locale = newlocale(LC_TIME_MASK, name, locale_t{});
    if (locale == locale_t{}) {
        return false;
    }
    freelocale(locale);
    return true;
}

// The names among `names` that the C library lacks, with how to get them, or "".
inline std::string MissingLocales(std::initializer_list<const char*> names) {
    std::string missing;
    for (const char* name : names) {
        if (name != nullptr && *name != '\0' && !IsInstalled(name)) {
            missing += std::string(missing.empty() ? "" : ", ") + name;
        }
    }
    if (!missing.empty()) {
        missing += " not installed in the C library; tools/install-deps.sh generates them";
    }
    return missing;
}

// Sets LC_ALL, LC_TIME and LANG (nullptr: unset) for the object's lifetime.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = std::getenv(kNames[i])) {
                saved_[i] = value;
            }
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            Put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    void Set(const char* lcAll, const char* lcTime, const char* lang) const {
        Put("LC_ALL", lcAll);
        Put("LC_TIME", lcTime);
        Put("LANG", lang);
    }

  private:
    static void Put(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }

    static constexpr std::array<const char*, 3> kNames{"LC_ALL", "LC_TIME", "LANG"};
    std::array<std::optional<std::string>, 3> saved_;
};

} // namespace velbor::test
