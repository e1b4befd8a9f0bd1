// A file laid out as the house layout says.
int Tidy(int a)
{
    return a;
}
