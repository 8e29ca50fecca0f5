// The program whose compilation makes the tests' precompiled headers; it is never built whole.
int main()
{
    return 0;
}
