#pragma once

// The program's string table.
const char* LoadResourceString(int id);
