#include "server/secure_random.h"

#include <sodium.h>

#include "server/passwords.h"

namespace arcade {

SecureRandom::SecureRandom() {
    InitCrypto();
}

uint32_t SecureRandom::Below(uint32_t bound) {
    // randombytes_uniform has no bias and answers 0 for a bound below 2.
    return randombytes_uniform(bound);
}

} // namespace arcade
