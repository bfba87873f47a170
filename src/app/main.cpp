// The program's entry point; the host is filled in with the engine foundation.
int main() { return 0; }
