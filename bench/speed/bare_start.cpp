// Starts and ends: what a process start costs, to compare loma's run with.
int main()
{
    return 0;
}
