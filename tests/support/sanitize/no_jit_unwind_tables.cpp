// Loaded first into every test process of the sanitizer run (scripts/test.sh): code compiled at
// run time registers no unwind tables.
//
// The sanitizer run traces each allocation with a whole stack, which its leak suppressions need
// (Qt's libraries keep no frame pointers, so shorter walks stop in their first frame). Mesa's
// llvmpipe compiles its shaders at run time and registers their unwind tables with libgcc; the
// next walk then makes libgcc sort the new tables, which allocates under the lock the walk holds,
// and the allocation's own walk waits on that lock for ever. Nothing unwinds through a shader,
// so the tables are not needed.

extern "C" {

void __register_frame(void *) {}

void __deregister_frame(void *) {}
}
