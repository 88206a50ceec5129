#include "calistir/calistir.h"

int main(int argc, char** argv) { return tomril::calistir(argc, argv); }
