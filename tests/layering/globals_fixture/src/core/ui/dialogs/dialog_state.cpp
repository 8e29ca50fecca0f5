/*
 * Defines one mutable global integer with external linkage, starting at 0.
 */
namespace qv {
int WindowState = 0;
}
