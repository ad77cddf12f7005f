// What the length check reads: two functions over 60 lines, each beside
// what must not count as one.

#include <string>

namespace {

// A table is data, however long.
const int kTable[] = {
    0,
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
    17,
    18,
    19,
    20,
    21,
    22,
    23,
    24,
    25,
    26,
    27,
    28,
    29,
    30,
    31,
    32,
    33,
    34,
    35,
    36,
    37,
    38,
    39,
    40,
    41,
    42,
    43,
    44,
    45,
    46,
    47,
    48,
    49,
    50,
    51,
    52,
    53,
    54,
    55,
    56,
    57,
    58,
    59,
    60,
    61,
    62,
    63,
    64,
    65,
    66,
    67,
    68,
    69,
    70,
    71,
    72,
    73,
    74,
    75,
    76,
    77,
    78,
    79,
};

// Just over the limit: from signature to closing brace it takes 61 lines, which are the signature,
// two braces, 57 additions (0 to 56) and the return. Adding or joining a line here changes the
// length that the fixture depends on, even if the sum stays the same.
int SixtyOneLines(int total)
{
    total += 0;
    total += 1;
    total += 2;
    total += 3;
    total += 4;
    total += 5;
    total += 6;
    total += 7;
    total += 8;
    total += 9;
    total += 10;
    total += 11;
    total += 12;
    total += 13;
    total += 14;
    total += 15;
    total += 16;
    total += 17;
    total += 18;
    total += 19;
    total += 20;
    total += 21;
    total += 22;
    total += 23;
    total += 24;
    total += 25;
    total += 26;
    total += 27;
    total += 28;
    total += 29;
    total += 30;
    total += 31;
    total += 32;
    total += 33;
    total += 34;
    total += 35;
    total += 36;
    total += 37;
    total += 38;
    total += 39;
    total += 40;
    total += 41;
    total += 42;
    total += 43;
    total += 44;
    total += 45;
    total += 46;
    total += 47;
    total += 48;
    total += 49;
    total += 50;
    total += 51;
    total += 52;
    total += 53;
    total += 54;
    total += 55;
    total += 56;
    return total;
}

// Exactly 60 lines, with 56 additions (0 to 55), one fewer than SixtyOneLines. The pair fixes the
// edge: 61 is over 60 and 60 is not. Moving both opening braces up to their signatures would make
// them 60 and 59, and neither would be over.
int SixtyLines(int total)
{
    total += 0;
    total += 1;
    total += 2;
    total += 3;
    total += 4;
    total += 5;
    total += 6;
    total += 7;
    total += 8;
    total += 9;
    total += 10;
    total += 11;
    total += 12;
    total += 13;
    total += 14;
    total += 15;
    total += 16;
    total += 17;
    total += 18;
    total += 19;
    total += 20;
    total += 21;
    total += 22;
    total += 23;
    total += 24;
    total += 25;
    total += 26;
    total += 27;
    total += 28;
    total += 29;
    total += 30;
    total += 31;
    total += 32;
    total += 33;
    total += 34;
    total += 35;
    total += 36;
    total += 37;
    total += 38;
    total += 39;
    total += 40;
    total += 41;
    total += 42;
    total += 43;
    total += 44;
    total += 45;
    total += 46;
    total += 47;
    total += 48;
    total += 49;
    total += 50;
    total += 51;
    total += 52;
    total += 53;
    total += 54;
    total += 55;
    return total;
}

// Braces that open or close nothing. Counted as plain characters there are three opening and six
// closing ones, though the body is one balanced pair; the } in the first comment would already
// bring such a count to zero and end the function early. The raw string ends at its )x and quote,
// not at its }, so the text returned is }}}{}.
std::string Braces()
{
    // a } in a comment
    /* and { here */
    return std::string("}}}") + '{' + R"x(})x";
}

}  // namespace

// Over a hundred lines from head to closing brace, but a type and not a function: inside it only
// LongMember is longer than 60 lines.
class Counter {
public:
    // The braces after m_total and m_names are initialisers, and the body is the empty pair at the
    // end. Taking the first { after the parameter list for the body would end the function at
    // m_total{0}.
    Counter() : m_total{0}, m_names{"a", "b"} {}

    // Thirty bodies in a row, each opened and closed on its own line, so each is a function of one
    // line.
    int Get0() const { return m_total + 0; }
    int Get1() const { return m_total + 1; }
    int Get2() const { return m_total + 2; }
    int Get3() const { return m_total + 3; }
    int Get4() const { return m_total + 4; }
    int Get5() const { return m_total + 5; }
    int Get6() const { return m_total + 6; }
    int Get7() const { return m_total + 7; }
    int Get8() const { return m_total + 8; }
    int Get9() const { return m_total + 9; }
    int Get10() const { return m_total + 10; }
    int Get11() const { return m_total + 11; }
    int Get12() const { return m_total + 12; }
    int Get13() const { return m_total + 13; }
    int Get14() const { return m_total + 14; }
    int Get15() const { return m_total + 15; }
    int Get16() const { return m_total + 16; }
    int Get17() const { return m_total + 17; }
    int Get18() const { return m_total + 18; }
    int Get19() const { return m_total + 19; }
    int Get20() const { return m_total + 20; }
    int Get21() const { return m_total + 21; }
    int Get22() const { return m_total + 22; }
    int Get23() const { return m_total + 23; }
    int Get24() const { return m_total + 24; }
    int Get25() const { return m_total + 25; }
    int Get26() const { return m_total + 26; }
    int Get27() const { return m_total + 27; }
    int Get28() const { return m_total + 28; }
    int Get29() const { return m_total + 29; }

    // The second function over the limit: 64 lines from signature to closing brace, 60 of them
    // additions (0 to 59). It sits inside a class body, so a search that skipped over types would
    // miss it.
    int LongMember(int total)
    {
        total += 0;
        total += 1;
        total += 2;
        total += 3;
        total += 4;
        total += 5;
        total += 6;
        total += 7;
        total += 8;
        total += 9;
        total += 10;
        total += 11;
        total += 12;
        total += 13;
        total += 14;
        total += 15;
        total += 16;
        total += 17;
        total += 18;
        total += 19;
        total += 20;
        total += 21;
        total += 22;
        total += 23;
        total += 24;
        total += 25;
        total += 26;
        total += 27;
        total += 28;
        total += 29;
        total += 30;
        total += 31;
        total += 32;
        total += 33;
        total += 34;
        total += 35;
        total += 36;
        total += 37;
        total += 38;
        total += 39;
        total += 40;
        total += 41;
        total += 42;
        total += 43;
        total += 44;
        total += 45;
        total += 46;
        total += 47;
        total += 48;
        total += 49;
        total += 50;
        total += 51;
        total += 52;
        total += 53;
        total += 54;
        total += 55;
        total += 56;
        total += 57;
        total += 58;
        total += 59;
        return total;
    }

private:
    int m_total;
    // Two elements, to match the two initialisers in the constructor; a third one there would not
    // compile.
    std::string m_names[2];
};
