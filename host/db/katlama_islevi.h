// The catalogue's text fold as an SQL function, `metin_katla(x)`, registered on every connection.
// It folds exactly as the UI's in-memory fold does, so a query folded in the UI matches a column
// folded here; searching 100,000 titles through nested REPLACE calls was far too slow.
#pragma once

#include <sqlite3.h>

namespace tomril {

// Registers `metin_katla` on the connection and returns SQLite's result code. The function turns each
// character of the folding table into its ASCII form and ASCII A-Z into lower case, copies every other
// byte as it is, and keeps NULL.
int katlama_islevini_kaydet(sqlite3* db);

}  // namespace tomril
