/*
 * Wraps a GMP integer so it is initialised and cleared along with the object, and builds reference
 * factorials and products on it as decimal strings. Factorial and Product each make an Integer,
 * let GMP compute into it in place, and read the result back with Decimal.
 */
#pragma once

#include <gmp.h>

#include <string>
#include <string_view>

// Reference arithmetic for the factorial tests, independent of the program's own code.
namespace gmp_reference {

class Integer {
  public:
    Integer() { mpz_init(value_); }
    explicit Integer(std::string_view decimal) {
        mpz_init_set_str(value_, std::string(decimal).c_str(), 10);
    }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    ~Integer() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }
    std::string Decimal() const {
        // Room for the digits, a sign and the null. The digit count can be one less than allowed
        // for, so the text is cut at the first null.
        std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, value_);
        text.resize(text.find('\0'));
        return text;
    }

  private:
    mpz_t value_;
};

inline std::string Factorial(int n) {
    Integer f;
    mpz_fac_ui(f.get(), static_cast<unsigned long>(n));
    return f.Decimal();
}

inline std::string Product(std::string_view decimal, int multiplier) {
    Integer p(decimal);
    mpz_mul_ui(p.get(), p.get(), static_cast<unsigned long>(multiplier));
    return p.Decimal();
}

} // namespace gmp_reference
