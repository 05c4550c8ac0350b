#pragma once

#include <QSysInfo>
#include <QtEndian>

#include <cstring>

// Eight bytes or four UTF-16 units looked at in one 64-bit word, for the
// passes over whole files: most of a text is plain ASCII, and a word of it
// needs one test instead of eight. Lane i of a word is the i-th byte or unit
// in memory, at the low end, whatever the machine's byte order.
class PackedUnits
{
public:
    static constexpr quint64 byteHighBits = 0x8080808080808080ull;
    static constexpr quint64 unitHighBits = 0x8000800080008000ull;
    // Units at or above 0x80: no longer ASCII.
    static constexpr quint64 unitNonAscii = 0xFF80FF80FF80FF80ull;

    static quint64 loadBytes(const char *at) { return qFromLittleEndian<quint64>(at); }

    static quint64 loadUnits(const char16_t *at)
    {
        quint64 units;
        std::memcpy(&units, at, sizeof units);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            units = units << 32 | units >> 32;
            units = (units & 0x0000FFFF0000FFFFull) << 16 | (units >> 16 & 0x0000FFFF0000FFFFull);
        }
        return units;
    }

    // Whether every lane is printable ASCII, from the space on: no line
    // end, no tab, nothing past ASCII. A lane below the space borrows from
    // the next, but is itself marked already.
    static bool printableBytes(quint64 bytes)
    {
        return (((bytes - 0x2020202020202020ull) | bytes) & byteHighBits) == 0;
    }
    static bool printableUnits(quint64 units)
    {
        return (((units - 0x0020002000200020ull) | units) & unitNonAscii) == 0;
    }

    // The high bit of every lane of printable units that is no space: the
    // space is the only one below '!', and with each lane's high bit set
    // first no lane borrows from the next.
    static quint64 printableNonSpaces(quint64 units)
    {
        return ((units | unitHighBits) - 0x0021002100210021ull) & unitHighBits;
    }

    // The high bit of every byte lane that equals byte, and no other bit:
    // exact, unlike the usual zero-byte test, which marks lanes past a match.
    static quint64 bytesEqual(quint64 bytes, uchar byte)
    {
        constexpr quint64 low = 0x7F7F7F7F7F7F7F7Full;
        const quint64 x = bytes ^ (0x0101010101010101ull * byte);
        return ~(((x & low) + low) | x | low);
    }

    // How many byte lanes such a mask marks. A multiplication adds the
    // lanes up: std::popcount() is a library call on the baseline x86-64.
    static int countBytes(quint64 mask) { return int((mask >> 7) * 0x0101010101010101ull >> 56); }

    // The same for unit lanes.
    static quint64 unitsEqual(quint64 units, char16_t unit)
    {
        constexpr quint64 low = 0x7FFF7FFF7FFF7FFFull;
        const quint64 x = units ^ (0x0001000100010001ull * unit);
        return ~(((x & low) + low) | x | low);
    }
};
