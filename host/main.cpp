#include "calistir/bellek.h"
#include "calistir/calistir.h"

int main(int argc, char** argv) {
  tomril::bellegi_ayarla();
  return tomril::calistir(argc, argv);
}
