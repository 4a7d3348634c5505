/*
 * Builds only if this header compiles as the sole include.
 */
#include <vek/layoutdb.h>

int main() { return 0; }
