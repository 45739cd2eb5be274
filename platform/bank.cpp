/*
 * Stores bytes in a bank and reads and writes them as bounds-checked little-endian 16-bit values.
 * A null bank goes to NullError.
 */
#include "platform/bank.h"

#include "platform/fatal.h"

BankPtr CreateBank(int size) {
    auto bank = std::make_shared<Bank>();
    ResizeBank(bank, size);
    return bank;
}

void ResizeBank(const BankPtr& bank, int size) {
    if (!bank) NullError("bank");
    // A negative size becomes 0. Growing fills the new bytes with zero, and shrinking drops the
    // bytes at the end.
    bank->bytes.resize(size > 0 ? static_cast<size_t>(size) : 0, 0);
}

static void CheckShort(const BankPtr& bank, int offset) {
    if (!bank) NullError("bank");
    // A read needs two bytes, so in a 4-byte bank offsets 0..2 pass and offset 3 fails. The size_t
    // cast keeps offset + 2 from overflowing int.
    if (offset < 0 || static_cast<size_t>(offset) + 2 > bank->bytes.size()) IndexError();
}

uint16_t PeekShort(const BankPtr& bank, int offset) {
    CheckShort(bank, offset);
    // The low byte comes first: bytes 0x34, 0x12 read as 0x1234.
    return static_cast<uint16_t>(bank->bytes[offset] | (bank->bytes[offset + 1] << 8));
}

void PokeShort(const BankPtr& bank, int offset, int value) {
    CheckShort(bank, offset);
    // Only the low 16 bits of value are kept: 70000 (0x11170) is stored as 0x70, 0x11.
    bank->bytes[offset] = static_cast<uint8_t>(value & 0xff);
    bank->bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xff);
}
