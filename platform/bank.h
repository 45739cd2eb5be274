#pragma once
// A resizable byte buffer read and written as unsigned 16-bit values (little-endian).
#include <cstdint>
#include <memory>
#include <vector>

struct Bank {
    std::vector<uint8_t> bytes;
};
using BankPtr = std::shared_ptr<Bank>;

BankPtr CreateBank(int size = 0);
// New bytes are zero; a negative size counts as 0.
void ResizeBank(const BankPtr& bank, int size);
// An offset outside the bank stops with the runtime's index error.
uint16_t PeekShort(const BankPtr& bank, int offset);
void PokeShort(const BankPtr& bank, int offset, int value);
